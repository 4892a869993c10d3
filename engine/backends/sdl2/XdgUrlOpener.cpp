// Starts the desktop opener with posix_spawnp: no shell ever sees the URL.
#include "engine/backends/sdl2/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

// Each accepted URL starts the opener program as a child process whose id is kept in running_.
// Finished children are collected at the next openURL() and the rest in the destructor, so they do
// not pile up as zombies.
extern char** environ;

namespace engine {

XdgUrlOpener::XdgUrlOpener(std::string program) : program_(std::move(program)) {}

XdgUrlOpener::~XdgUrlOpener() {
    for (const pid_t pid : running_) {
        int status = 0;
        // A signal can interrupt the wait, so EINTR waits again; other errors end it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void XdgUrlOpener::reapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // 0 means still running; a collected child or an error (-1) leaves the list.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool XdgUrlOpener::openURL(const std::string& url) {
    reapFinished();
    if (!isAcceptableURL(url)) {
        Log::format("URL opener: refused \"%s\" (not a URL with a scheme)", url.c_str());
        return false;
    }
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        Log::format("URL opener: cannot start %s for %s (%s)", program_.c_str(), url.c_str(),
                    std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

}  // namespace engine
