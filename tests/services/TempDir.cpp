// Temporary test folders made with mkdtemp, so parallel test processes never share one.
#include "tests/services/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qeltest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qel-services-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace qeltest
