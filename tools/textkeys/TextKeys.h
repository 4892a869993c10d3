// The text keys the game looks up in its text tables, where each is shown and how long a line may be.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace textkeys {

struct TextKey {
    std::string_view name;
    // The screen, popup or service that shows the text.
    std::string_view usedBy;
    // Characters a line (between "\n" breaks) may hold before it overflows its place; 0 when the
    // label wraps the text itself or the text leaves the game (share, mail).
    int maxLineLength;
};

// Every key, each once, in no particular order. The English table holds exactly these keys.
std::span<const TextKey> allTextKeys();

// The language codes that ship a text table, "en" (the base every other overrides) first.
std::span<const std::string_view> textTableLanguages();

// The asset path of one language's table, relative to the asset root.
std::string textTablePath(std::string_view languageCode);

}  // namespace textkeys
