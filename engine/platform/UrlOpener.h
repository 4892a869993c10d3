// Hands a URL (web page, store page, mailto:) to the system outside the game.
#pragma once

#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Returns whether the URL was handed over. A URL without a scheme ("name:"), with control
    // characters or starting with '-' is refused and logged: it could be taken for a file or an option.
    virtual bool openURL(const std::string& url) = 0;

    // The check every implementation applies before handing a URL over.
    static bool isAcceptableURL(const std::string& url);
};

}  // namespace engine
