// A program run as a child process by a test, its standard output readable line by line.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qeltest {

class ChildProcess {
public:
    // Starts argv[0] (a path) with the arguments; standard error is shared with the test. Throws
    // std::runtime_error when the program cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    // Kills the child with SIGKILL and reaps it, unless wait() already did.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output without its newline; nullopt at end of output or after `timeout`.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

    void kill(int signal);
    // Waits for the child to end and returns its waitpid status.
    int wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
};

}  // namespace qeltest
