// Starts the test HTTPS server: openssl makes the certificate, the Python script serves and reports its port.
#include "tests/services/TestHttpsServer.h"

#include <sys/wait.h>

#include <stdexcept>

namespace qeltest {

// Runs the two child processes strictly in turn: openssl is waited for, so both PEM files exist
// before the script is given their paths, and the port is read before returning, so url() works at
// once.
TestHttpsServer::TestHttpsServer(const std::filesystem::path& workDir)
    : certificate_(workDir / "server-cert.pem") {
    const std::filesystem::path key = workDir / "server-key.pem";
    // The subjectAltName entry matters because clients check an IP address against it, not against
    // the common name.
    ChildProcess openssl({QEL_OPENSSL, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                          "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                          "-keyout", key.string(), "-out", certificate_.string()});
    const int status = openssl.wait();
    // WEXITSTATUS means something only after a normal exit, so a death by signal is caught first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("openssl could not make the test certificate");
    }
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{QEL_PYTHON3, QEL_HTTPS_SERVER_SCRIPT, certificate_.string(), key.string()});
    const auto line = server_->readLine(std::chrono::seconds(20));
    if (!line || line->empty()) {
        throw std::runtime_error("the test HTTPS server did not report its port");
    }
    port_ = std::stoi(*line);
}

std::string TestHttpsServer::url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace qeltest
