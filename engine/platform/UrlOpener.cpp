// The URL check shared by every opener.
#include "engine/platform/UrlOpener.h"

namespace engine {

// Accepts a URL only if it holds no control characters and starts with a scheme, meaning a letter
// followed by letters, digits, '+', '-' or '.', then a colon with something after it.
bool UrlOpener::isAcceptableURL(const std::string& url) {
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes are negative and would count as below 0x20 without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    if (url.empty() || !isAlpha(url[0])) {
        return false;
    }
    std::size_t i = 1;
    while (i < url.size() && (isAlpha(url[i]) || isDigit(url[i]) || url[i] == '+' || url[i] == '-' ||
                              url[i] == '.')) {
        ++i;
    }
    // "mailto:a" passes; "mailto:" has nothing after the colon and "page.html" has no colon.
    return i < url.size() && url[i] == ':' && i + 1 < url.size();
}

}  // namespace engine
