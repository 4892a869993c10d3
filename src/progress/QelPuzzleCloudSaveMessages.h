// What the game and the cloud-save service say to each other: request bodies and headers, and the
// read answer as the merge needs it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QelPuzzleCloudSaveMessages {

// Answers above this size are refused unread: a record is a few dozen bytes.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
// A hint count beyond this is not a count the game could have stored.
inline constexpr int kMaxHints = 100'000;

inline constexpr const char* kReadPath = "/getData";
inline constexpr const char* kWritePath = "/saveData";
inline constexpr const char* kReadTag = "read";
inline constexpr const char* kWriteTag = "write";

// The furthest level and stage of a record, as the service sent them (non-negative; values beyond
// an int are saturated, the merge clamps them to the catalogue).
struct CloudProgress {
    int level = 0;
    int stage = 0;
};

// A read answer that parsed. `hints` and `progress` are present only when the member is there and
// usable: `hints` an integer within 0...kMaxHints, `lvl` an array whose first two elements are
// non-negative integers.
struct CloudRecord {
    // False for `{}`: the service holds nothing for this identity.
    bool hasMembers = false;
    std::optional<int> hints;
    std::optional<CloudProgress> progress;
};

// The compact bodies {"appId":..,"fbId":..} and {"appId":..,"fbId":..,"hints":N,"lvl":[L,S]},
// written by a JSON writer so that quotes and backslashes in a value are escaped; a plain value
// reads exactly as it was given. nullopt when a value is not valid UTF-8.
std::optional<std::string> readBody(std::string_view appId, std::string_view fbId);
std::optional<std::string> writeBody(std::string_view appId, std::string_view fbId, int hints, int level, int stage);

// The header lines of a read, in order; a write adds "Accept: application/json".
std::vector<std::string> readHeaders(std::string_view user, std::string_view password);
std::vector<std::string> writeHeaders(std::string_view user, std::string_view password);

// "Basic " + the padded Base64 of user ":" password.
std::string basicCredentials(std::string_view user, std::string_view password);
std::string base64(std::string_view bytes);

// nullopt ("parsing failed") for an answer over kMaxAnswerBytes, one that is not JSON or not valid
// UTF-8 (a NUL byte anywhere included), and any JSON value but an object. Members other than `hints` and `lvl` are ignored.
std::optional<CloudRecord> parseRecord(std::string_view answer);

}  // namespace QelPuzzleCloudSaveMessages
