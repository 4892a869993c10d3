// The scheme check in front of the URL opener.
#include "src/services/QelPuzzleExternalLink.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Services.h"

namespace QelPuzzleExternalLink {

// Takes the text before the first colon, lower-cased, and looks it up in a fixed list; open() puts
// that test in front of the platform's opener, so a refused URL gets no further than the log. What
// follows the colon is not looked at.
bool isOpenable(const std::string& url) {
    static constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "mailto", "market"};
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    // std::tolower needs a value an unsigned char can hold, hence the parameter type.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole scheme must match: "HTTPS:" passes, " http:" with a leading blank does not.
    return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

bool open(const std::string& url, const char* source) {
    if (!isOpenable(url)) {
        engine::Log::format("%s: refused to open \"%s\" (only http, https, mailto and market links leave the game)", source,
                            url.c_str());
        return false;
    }
    return engine::Services::urlOpener().openURL(url);
}

}  // namespace QelPuzzleExternalLink
