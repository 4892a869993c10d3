// Selector parsing and matching.
#include "engine/driver/NodeSelector.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

// Turns a selector string into a field and a value, then compares that one field with tree
// entries. The prefix picks the field; only a tag is converted to a number, and matching reads
// either the number or the string, depending on the field.
std::optional<NodeSelector> NodeSelector::parse(std::string_view selector) {
    static constexpr std::array<std::pair<std::string_view, Field>, 4> kFields{{
        {"tag=", Field::Tag},
        {"name=", Field::Name},
        {"text=", Field::Text},
        {"image=", Field::Image},
    }};
    for (const auto& [prefix, field] : kFields) {
        if (!selector.starts_with(prefix)) {
            continue;
        }
        const std::string_view value = selector.substr(prefix.size());
        int tag = 0;
        if (field == Field::Tag) {
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), tag);
            // The whole value must be used up: "tag=12" and "tag=-3" pass, while "tag=",
            // "tag=12px" and a number too large for int are refused.
            if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
                return std::nullopt;
            }
        }
        return NodeSelector(field, std::string(value), tag);
    }
    return std::nullopt;
}

bool NodeSelector::matches(const TreeDump::Entry& entry) const {
    switch (field_) {
    case Field::Tag:
        return entry.tag == tag_;
    case Field::Name:
        return entry.name == value_;
    case Field::Text:
        return entry.text == value_;
    case Field::Image:
        return entry.image == value_;
    }
    return false;
}

// The result points into `entries`, so it is valid only while that vector lives unchanged.
const TreeDump::Entry* NodeSelector::findFirstVisible(const std::vector<TreeDump::Entry>& entries) const {
    for (const TreeDump::Entry& entry : entries) {
        if (entry.visible && matches(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace engine
