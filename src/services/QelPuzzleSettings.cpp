// Reading the settings file.
#include "src/services/QelPuzzleSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

namespace {

// Reads key = value text into a settings object and holds the one object the game runs with.
// load() checks and reads the file, gives the text to parse() and replaces the current object with
// the result, then adjusts caBundle in place. parse() starts from a fresh object, so values of an
// earlier load do not carry over, and finds the member for a key through field(). current()
// returns a reference to the shared object, so a later load() or makeCurrent() shows through it.
QelPuzzleSettings& currentSettings() {
    static QelPuzzleSettings settings;
    return settings;
}

// Strips '\r' too, so a file with CR LF line ends reads the same. Text of nothing but blanks gives
// "".
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Compares the key exactly, case included. The pointer returned leads into `settings` and is good
// only while that object lives; a key missing from the table gives nullptr, so a new setting needs
// its entry here.
std::string* field(QelPuzzleSettings& settings, const std::string& key) {
    struct Entry {
        const char* key;
        std::string QelPuzzleSettings::*member;
    };
    static const Entry kEntries[] = {
        {"cloudSaveHost", &QelPuzzleSettings::cloudSaveHost},
        {"cloudSaveAppId", &QelPuzzleSettings::cloudSaveAppId},
        {"cloudSaveUser", &QelPuzzleSettings::cloudSaveUser},
        {"cloudSavePassword", &QelPuzzleSettings::cloudSavePassword},
        {"supportEmail", &QelPuzzleSettings::supportEmail},
        {"storePage", &QelPuzzleSettings::storePage},
        {"reachabilityPage", &QelPuzzleSettings::reachabilityPage},
        {"moreAppsHost", &QelPuzzleSettings::moreAppsHost},
        {"moreAppsPackageId", &QelPuzzleSettings::moreAppsPackageId},
        {"moreAppsCallbackScheme", &QelPuzzleSettings::moreAppsCallbackScheme},
        {"termsHost", &QelPuzzleSettings::termsHost},
        {"caBundle", &QelPuzzleSettings::caBundle},
    };
    for (const Entry& entry : kEntries) {
        if (key == entry.key) {
            return &(settings.*entry.member);
        }
    }
    return nullptr;
}

}  // namespace

const QelPuzzleSettings& QelPuzzleSettings::current() {
    return currentSettings();
}

QelPuzzleSettings QelPuzzleSettings::parse(const std::string& text, const std::string& source) {
    QelPuzzleSettings settings;
    std::istringstream lines(text);
    std::string line;
    // The number also advances on skipped lines, so it matches the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            engine::Log::format("Settings %s:%d: not a key = value line; skipped", source.c_str(), number);
            continue;
        }
        const std::string key = trimmed(content.substr(0, equals));
        std::string* value = field(settings, key);
        if (value == nullptr) {
            engine::Log::format("Settings %s:%d: unknown key \"%s\"; skipped", source.c_str(), number,
                                engine::Log::escaped(key).c_str());
            continue;
        }
        // An empty value counts as given: "supportEmail =" replaces the default with "".
        std::string read = trimmed(content.substr(equals + 1));
        // Comparing addresses tells which key was found without a second look at its name.
        if (value == &settings.moreAppsCallbackScheme && read.size() != kMoreAppsSchemeLength) {
            engine::Log::format("Settings %s:%d: \"%s\" must be %zu characters long; the default is kept",
                                source.c_str(), number, key.c_str(), kMoreAppsSchemeLength);
            continue;
        }
        *value = std::move(read);
    }
    return settings;
}

void QelPuzzleSettings::makeCurrent(const QelPuzzleSettings& settings) {
    currentSettings() = settings;
}

bool QelPuzzleSettings::load(const std::string& path) {
    // Not blocking: a FIFO would otherwise hold the launch until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        engine::Log::format("Settings: %s cannot be read (%s); using the defaults", path.c_str(), std::strerror(errno));
        return false;
    }
    std::string text;
    // A reason is noted instead of returning at once, so that every path after the open reaches
    // the one close().
    const char* refusal = nullptr;
    struct stat status {};
    // Checked on the opened file, so nothing can be swapped in between the check and the read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        refusal = "is not a regular file";
    } else {
        // One byte more than allowed tells a file at the limit from one past it (the size may change
        // while it is read).
        text.resize(kMaxFileBytes + 1);
        std::size_t filled = 0;
        // read() may deliver less than asked for, so it is repeated until the buffer is full or 0
        // marks the end of the file.
        while (filled < text.size()) {
            const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
            // A signal interrupted the call before it read anything; the same read is tried again.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                refusal = "cannot be read";
                break;
            }
            if (got == 0) {
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        // Cut to what was really read, or the text would end in null characters.
        text.resize(filled);
        // 65536 bytes pass; 65537 fill the buffer and are refused.
        if (refusal == nullptr && filled > kMaxFileBytes) {
            refusal = "is larger than 64 KiB";
        }
    }
    ::close(fd);
    if (refusal != nullptr) {
        engine::Log::format("Settings: %s %s, not a settings file; using the defaults", path.c_str(), refusal);
        return false;
    }
    currentSettings() = parse(text, path);
    // The working folder means nothing to a game started from a menu or by the phone's activity: a
    // relative caBundle lies beside the settings file, which is shipped with it.
    std::string& caBundle = currentSettings().caBundle;
    // "ca.pem" named in /data/game/settings becomes /data/game/ca.pem, and an absolute path stays
    // as it is. The empty test is needed because an empty path counts as relative and would turn
    // into the folder itself.
    if (!caBundle.empty() && std::filesystem::path(caBundle).is_relative()) {
        caBundle = (std::filesystem::path(path).parent_path() / caBundle).string();
    }
    const auto othersMayRead = S_IRGRP | S_IROTH;
    // Only a warning: the settings are already current and load() still returns true. Mode 640
    // brings it up, 600 does not.
    if (!currentSettings().cloudSavePassword.empty() && (status.st_mode & othersMayRead) != 0) {
        engine::Log::format("Settings: %s holds the cloud-save credential and other users may read it "
                            "(chmod 600 it)", path.c_str());
    }
    return true;
}
