// The desktop URL opener: hands the URL to the desktop's opener program (xdg-open by default).
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/UrlOpener.h"

namespace engine {

class XdgUrlOpener : public UrlOpener {
public:
    // program is looked up on PATH unless it contains a '/'.
    explicit XdgUrlOpener(std::string program = "xdg-open");
    // Waits for the openers still running; they only hand the URL on, so this is short.
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    // Starts `program URL` without a shell, the URL as one argument, and does not wait for it.
    // Returns false (and logs) when the URL is refused or the program cannot be started.
    bool openURL(const std::string& url) override;

private:
    void reapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace engine
