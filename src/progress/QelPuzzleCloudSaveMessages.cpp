// Request bodies, headers and the read answer of the cloud-save service.
#include "src/progress/QelPuzzleCloudSaveMessages.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace QelPuzzleCloudSaveMessages {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                 rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

constexpr const char* kContentType = "Content-Type: application/json; charset=utf-8";
constexpr const char* kAccept = "Accept: application/json";

// False when the text is not valid UTF-8.
bool writeString(Writer& json, std::string_view text) {
    // The writer wants a pointer even for an empty text.
    return json.String(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Leaves the object open so that the caller can add members before it calls EndObject. On false
// the buffer holds an unfinished object, which both callers drop by returning nullopt.
bool writeIdentity(Writer& json, std::string_view appId, std::string_view fbId) {
    json.StartObject();
    json.Key("appId");
    if (!writeString(json, appId)) {
        return false;
    }
    json.Key("fbId");
    return writeString(json, fbId);
}

// A non-negative integer element, saturated to INT_MAX; nullopt for anything else.
std::optional<int> progressNumber(const rapidjson::Value& value) {
    // Negative numbers, fractions and numbers written with a decimal point, such as 3.0, all fail
    // this test.
    if (!value.IsUint64()) {
        return std::nullopt;
    }
    // The minimum is taken in 64 bits, before the cast: 5000000000 becomes 2147483647 instead of
    // wrapping to an unrelated int.
    return static_cast<int>(std::min<std::uint64_t>(value.GetUint64(), INT_MAX));
}

std::optional<CloudProgress> readProgress(const rapidjson::Value& record) {
    const auto member = record.FindMember("lvl");
    // The end test comes first because the end iterator must not be dereferenced. Elements after
    // the second are ignored, so [3,5,9] reads as level 3, stage 5.
    if (member == record.MemberEnd() || !member->value.IsArray() || member->value.Size() < 2) {
        return std::nullopt;
    }
    const std::optional<int> level = progressNumber(member->value[0]);
    const std::optional<int> stage = progressNumber(member->value[1]);
    // Level and stage count only as a pair; one unusable element discards both.
    if (!level || !stage) {
        return std::nullopt;
    }
    return CloudProgress{*level, *stage};
}

std::optional<int> readHints(const rapidjson::Value& record) {
    const auto member = record.FindMember("hints");
    if (member == record.MemberEnd() || !member->value.IsInt()) {
        return std::nullopt;
    }
    const int hints = member->value.GetInt();
    // A count out of range is dropped rather than clamped, unlike a level or stage: 100000 is
    // taken, 100001 leaves the device's hints as they are.
    if (hints < 0 || hints > kMaxHints) {
        return std::nullopt;
    }
    return hints;
}

}  // namespace

std::optional<std::string> readBody(std::string_view appId, std::string_view fbId) {
    rapidjson::StringBuffer buffer;
    Writer json(buffer);
    if (!writeIdentity(json, appId, fbId)) {
        return std::nullopt;
    }
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<std::string> writeBody(std::string_view appId, std::string_view fbId, int hints, int level, int stage) {
    rapidjson::StringBuffer buffer;
    Writer json(buffer);
    if (!writeIdentity(json, appId, fbId)) {
        return std::nullopt;
    }
    json.Key("hints");
    json.Int(hints);
    json.Key("lvl");
    json.StartArray();
    json.Int(level);
    json.Int(stage);
    json.EndArray();
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<std::string> readHeaders(std::string_view user, std::string_view password) {
    return {kContentType, "Authorization: " + basicCredentials(user, password)};
}

std::vector<std::string> writeHeaders(std::string_view user, std::string_view password) {
    std::vector<std::string> headers = readHeaders(user, password);
    headers.emplace_back(kAccept);
    return headers;
}

std::string basicCredentials(std::string_view user, std::string_view password) {
    std::string pair;
    pair.reserve(user.size() + 1 + password.size());
    // In the Basic scheme the first colon ends the user name, so `user` must not contain one; the
    // password may.
    pair.append(user).append(":").append(password);
    return "Basic " + base64(pair);
}

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The integer division rounds up to whole groups of three bytes, each giving four characters:
    // 3 bytes reserve 4, 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The step through unsigned char matters where char is signed: a byte of 0x80 or above
        // would otherwise be sign-extended and set bits outside its own place in the group.
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        // The 24-bit group is cut into four 6-bit indexes, highest first. The single byte "M"
        // (0x4D) makes the group 0x4D0000, whose first two indexes are 19 and 16, so the output is
        // "TQ==".
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        // Bytes that are missing at the end leave zero bits in the group; padding is written in
        // place of the characters that would hold nothing else, two for one leftover byte and one
        // for two.
        out += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return out;
}

std::optional<CloudRecord> parseRecord(std::string_view answer) {
    // The parser would take a NUL byte for the end of the text and read what precedes it as the record.
    if (answer.empty() || answer.size() > kMaxAnswerBytes || answer.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    rapidjson::Document document;
    // Iterative, so that deep nesting cannot overflow the stack.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(answer.data(), answer.size());
    // The object test must come before the member calls below, which rapidjson allows on objects
    // only. An array or a bare number is valid JSON but ends here.
    if (document.HasParseError() || !document.IsObject()) {
        return std::nullopt;
    }
    CloudRecord record;
    // Any member counts, even one nobody reads: {"x":1} gives true with both optionals empty.
    record.hasMembers = document.MemberCount() > 0;
    // Hints and progress are read independently, so an unusable value in one does not cost the
    // other.
    record.hints = readHints(document);
    record.progress = readProgress(document);
    return record;
}

}  // namespace QelPuzzleCloudSaveMessages
