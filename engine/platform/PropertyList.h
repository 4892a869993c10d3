// Reads XML property lists (dict, array, string, integer, real, true, false) into Values.
#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/Value.h"

namespace engine {

class PropertyList {
public:
    // The root dictionary of a property list document (a <plist> holding a <dict>, or a bare
    // <dict>). Returns nullopt, after logging what was wrong and `source` (a name for the log), when
    // the text is not well-formed XML, the root is not a dictionary, a key has no value or a value no
    // key, a number does not parse, or nesting is deeper than maxDepth(). Unknown value elements
    // (<date>, <data>) are kept as their text.
    static std::optional<ValueMap> parseDictionary(std::string_view xml, std::string_view source);

    static constexpr int maxDepth() { return 64; }
};

}  // namespace engine
