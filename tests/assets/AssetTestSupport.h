// Shared helpers of the asset checks: where assets live, reading a text table, UTF-8 decoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Value.h"

namespace assettest {

// The path of an asset, relative to the asset root the game and the tests read.
std::string assetPath(std::string_view relative);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// The language's text table read the way the game reads it; nullopt when missing or malformed.
std::optional<engine::ValueMap> readTextTable(std::string_view languageCode);

// The code points of a UTF-8 string; nullopt when it is not valid UTF-8 (overlong forms,
// surrogates and truncated sequences included).
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

}  // namespace assettest
