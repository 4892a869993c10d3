// A loopback HTTPS echo server for tests, with a self-signed certificate made for it at start.
#pragma once

#include "tests/services/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qeltest {

// The certificate names 127.0.0.1 only (not "localhost"). Paths and behaviour of the server are those
// of support/https_server.py. Throws std::runtime_error when it cannot be started.
class TestHttpsServer {
public:
    explicit TestHttpsServer(const std::filesystem::path& workDir);

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path) const;
    const std::filesystem::path& certificatePath() const { return certificate_; }

private:
    std::filesystem::path certificate_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
};

}  // namespace qeltest
