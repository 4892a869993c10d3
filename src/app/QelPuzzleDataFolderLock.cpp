// The single-copy lock on the data folder.
#include "src/app/QelPuzzleDataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

// Opens a file in the folder and takes an exclusive flock on it without waiting; the descriptor
// then stays open until destruction, since closing it releases the lock.
QelPuzzleDataFolderLock::QelPuzzleDataFolderLock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Without O_CLOEXEC, a program started from the game could inherit the descriptor and keep the
    // lock after the game ends.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        engine::Log::format("Data folder: cannot open %s (%s); a second copy of the game would not be noticed",
                            path.c_str(), std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::InUse;
    } else {
        engine::Log::format("Data folder: cannot lock %s (%s); a second copy of the game would not be noticed",
                            path.c_str(), std::strerror(errno));
    }
    ::close(fd_);
    // Keeps the destructor from closing this number again, when it may belong to another file.
    fd_ = -1;
}

QelPuzzleDataFolderLock::~QelPuzzleDataFolderLock() {
    // The file stays on disk: the lock, not its existence, marks the folder as taken.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}
