// Opening a link that a web page handed over, outside the game.
#pragma once

#include <string>

// A page's script callback is outside input: only web pages, mail links and the app store's own
// links (a more-apps page exists to open those) leave the game.
namespace QelPuzzleExternalLink {

// Whether `url` starts with "http:", "https:", "mailto:" or "market:" (scheme compared without case).
bool isOpenable(const std::string& url);
// Hands an openable `url` to the platform's URL opener; any other is refused with a log line
// naming `source`. Returns whether the URL was handed over.
bool open(const std::string& url, const char* source);

}  // namespace QelPuzzleExternalLink
