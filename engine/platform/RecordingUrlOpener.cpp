// Records the URLs the game asks to open.
#include "engine/platform/RecordingUrlOpener.h"

#include "engine/base/Log.h"

namespace engine {

bool RecordingUrlOpener::openURL(const std::string& url) {
    if (!isAcceptableURL(url)) {
        Log::format("URL opener: refused \"%s\" (not a URL with a scheme)", url.c_str());
        return false;
    }
    Log::format("URL opener: open %s", url.c_str());
    opened_.push_back(url);
    return true;
}

}  // namespace engine
