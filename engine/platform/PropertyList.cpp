// XML property list reader over tinyxml2.
#include "engine/platform/PropertyList.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <type_traits>

#include <fast_float/fast_float.h>
#include <tinyxml2.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Walks one document; the first problem found is kept in `error` and stops the walk.
class Reader {
public:
    // Keeps only a view of the source name, so the characters behind it must outlive the reader.
    explicit Reader(std::string_view source) : source_(source) {}

    // Converts one element, recursing into containers. A nullopt from any depth is passed straight
    // up without further logging, so a bad document is reported once, where the problem lies.
    std::optional<Value> readValue(const tinyxml2::XMLElement& element, int depth) {
        // The root dictionary is depth 0 and its values depth 1, so depth 64 is still read and 65
        // is refused. This bounds the recursion.
        if (depth > PropertyList::maxDepth()) {
            return fail(element, "nesting too deep");
        }
        const std::string_view kind = element.Name();
        const char* text = element.GetText();
        // An element without text gives null here. Treated as empty, it is a valid string but a
        // failing integer or real.
        const std::string_view body = text != nullptr ? text : "";
        if (kind == "dict") {
            return readDictionary(element, depth);
        }
        if (kind == "array") {
            ValueVector items;
            for (const auto* child = element.FirstChildElement(); child != nullptr;
                 child = child->NextSiblingElement()) {
                auto item = readValue(*child, depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                items.push_back(std::move(*item));
            }
            return Value(std::move(items));
        }
        if (kind == "true" || kind == "false") {
            return Value(kind == "true");
        }
        if (kind == "integer") {
            // Parsing as long long leaves room to detect values too big for int: 2147483647 stays
            // an int, 3000000000 becomes a double, and a number beyond long long is a bad integer.
            const auto number = parseNumber<long long>(trim(body));
            if (!number) {
                return fail(element, "bad integer");
            }
            // Values beyond int stay numbers rather than wrapping.
            if (*number < INT_MIN || *number > INT_MAX) {
                return Value(static_cast<double>(*number));
            }
            return Value(static_cast<int>(*number));
        }
        if (kind == "real") {
            const auto number = parseNumber<double>(trim(body));
            if (!number) {
                return fail(element, "bad real");
            }
            return Value(*number);
        }
        // Strings and unknown elements end here. Their text is not trimmed here, unlike that of
        // numbers.
        return Value(std::string(body));
    }

    // Children must alternate between key and value. Each turn consumes a pair: the body moves
    // child on to the value, and the loop step then moves it to the next key.
    std::optional<Value> readDictionary(const tinyxml2::XMLElement& element, int depth) {
        ValueMap entries;
        for (const auto* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) {
                return fail(*child, "value without a key");
            }
            const char* key = child->GetText();
            const auto* valueElement = child->NextSiblingElement();
            // Catches a key at the end of the dictionary as well as two keys in a row, where the
            // second would otherwise be read as a value.
            if (valueElement == nullptr || std::strcmp(valueElement->Name(), "key") == 0) {
                return fail(*child, "key without a value");
            }
            auto value = readValue(*valueElement, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            // When a key occurs twice the later value wins; a key element without text is stored
            // under "".
            entries.insert_or_assign(key != nullptr ? key : "", std::move(*value));
            child = valueElement;
        }
        return Value(std::move(entries));
    }

    // Returning nullopt_t lets callers write "return fail(...)" for their optional result. The
    // name is printed with an explicit length because a string_view need not end in a null
    // character.
    std::nullopt_t fail(const tinyxml2::XMLElement& element, const char* what) {
        Log::format("Property list %.*s: %s at line %d", static_cast<int>(source_.size()),
                    source_.data(), what, element.GetLineNum());
        return std::nullopt;
    }

private:
    static std::string_view trim(std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        // Text that is all whitespace becomes empty, which parseNumber then rejects.
        if (first == std::string_view::npos) {
            return {};
        }
        const auto last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    // The whole text must be the number; a leading '+' is allowed.
    template <typename Number>
    static std::optional<Number> parseNumber(std::string_view text) {
        // from_chars does not accept a leading '+' itself, so "+5" is handed on as "5".
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        Number number{};
        const char* end = text.data() + text.size();
        // Floating-point std::from_chars is missing from libc++ (the NDK's library); fast_float is the
        // same locale-independent parse libstdc++ itself uses.
        const auto [ptr, error] = [&] {
            if constexpr (std::is_floating_point_v<Number>) {
                return fast_float::from_chars(text.data(), end, number);
            } else {
                return std::from_chars(text.data(), end, number);
            }
        }();
        // An error covers text that is no number and values out of range; ptr short of end means
        // trailing characters, as in "12px".
        if (text.empty() || error != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return number;
    }

    std::string_view source_;
};

}  // namespace

// Parses the text into a document, finds the root dictionary and has a Reader convert it. The
// elements belong to the local document, so they must not be kept past this call.
std::optional<ValueMap> PropertyList::parseDictionary(std::string_view xml, std::string_view source) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        Log::format("Property list %.*s: %s", static_cast<int>(source.size()), source.data(),
                    document.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root != nullptr && std::strcmp(root->Name(), "plist") == 0) {
        // Only the first element inside the plist is looked at. An empty plist gives null, which
        // the next check rejects.
        root = root->FirstChildElement();
    }
    if (root == nullptr || std::strcmp(root->Name(), "dict") != 0) {
        Log::format("Property list %.*s: the root is not a dictionary", static_cast<int>(source.size()),
                    source.data());
        return std::nullopt;
    }
    auto value = Reader(source).readDictionary(*root, 0);
    // The Reader has already logged the reason.
    if (!value) {
        return std::nullopt;
    }
    return value->asValueMap();
}

}  // namespace engine
