// Picks nodes out of a tree description by tag, name, label text or sprite image.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/driver/TreeDump.h"

namespace engine {

class NodeSelector {
public:
    enum class Field { Tag, Name, Text, Image };

    // "tag=N", "name=S", "text=S" or "image=S" (S compared exactly); nullopt for anything else,
    // including a tag that is not an integer.
    static std::optional<NodeSelector> parse(std::string_view selector);

    bool matches(const TreeDump::Entry& entry) const;

    // The first visible entry in drawing order that matches, or null.
    const TreeDump::Entry* findFirstVisible(const std::vector<TreeDump::Entry>& entries) const;

private:
    NodeSelector(Field field, std::string value, int tag) : field_(field), value_(std::move(value)), tag_(tag) {}

    Field field_;
    std::string value_;
    int tag_;
};

}  // namespace engine
