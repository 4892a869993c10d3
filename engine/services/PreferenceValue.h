// A stored preference value, and how the columns of a stored row turn back into one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The alternative's index is what the file stores as the value's type: never reorder.
using PreferenceValue = std::variant<bool, int, float, double, std::string>;
// Every entry of a store, ordered by key (byte order).
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;
// Changes since a point: the new value of each key, or none for a removed key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

// A value column as SQLite hands it back: NULL, integer, real, text or blob.
struct StoredNull {};
struct StoredBlob {};
using StoredColumn = std::variant<StoredNull, std::int64_t, double, std::string_view, StoredBlob>;

// The value of a row whose type column holds `type` and whose value column holds `column`; none when
// the row is not one this code writes (an unknown type, a value of the wrong kind or out of range).
// Floats and doubles are stored as reals; NaN comes back from SQLite as NULL.
std::optional<PreferenceValue> decodePreferenceValue(std::int64_t type, const StoredColumn& column);

}  // namespace engine
