// Version arithmetic on the last dot-separated part.
#include "src/progress/QelPuzzleAppVersion.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "src/base/QelPuzzleNumberText.h"

std::string nextAppVersion(const std::string& version) {
    if (version.empty()) {
        return {};
    }
    const std::size_t lastDot = version.rfind('.');
    const std::size_t lastStart = lastDot == std::string::npos ? 0 : lastDot + 1;
    long long last = 0;
    try {
        last = StringToNumber(version.substr(lastStart));
    } catch (const std::runtime_error&) {
        engine::Log::format("App version \"%s\" does not end in a number; its next version is itself", version.c_str());
        return version;
    }
    // Widened so that the largest int still has a successor.
    return version.substr(0, lastStart) + std::to_string(last + 1);
}
