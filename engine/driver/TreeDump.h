// Describes a node tree in drawing order, for scripts, tests and tools; and writes it as JSON.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Node;

class TreeDump {
public:
    struct Entry {
        const Node* node = nullptr;
        std::string className;  // the C++ class without its namespace
        int tag = 0;
        std::string name;
        bool visible = true;  // the node and all its ancestors
        int opacity = 255;    // as displayed (cascades applied)
        int z = 0;            // local z-order
        Rect rect;            // the content rectangle in world points (bounds when rotated)
        std::optional<std::string> text;   // labels
        std::optional<std::string> image;  // sprites
        std::optional<bool> interactive;   // what the interactive probe says, if anything
    };

    // Tells whether a node currently takes touches; nullopt for nodes that are not touchable at
    // all. The engine has no notion of this, so the app installs it. An empty probe removes it.
    using InteractiveProbe = std::function<std::optional<bool>(const Node&)>;
    static void setInteractiveProbe(InteractiveProbe probe);

    // Every node under (and including) `root`, invisible ones too, in the order visit() paints
    // them: children with negative z, the node, the other children. Empty for a null root.
    static std::vector<Entry> collect(const Node* root);
    // A JSON array of objects with the keys class, tag, name, visible, opacity, z, rect ([x, y, w, h])
    // and, where present, text, image, interactive.
    static std::string toJson(const std::vector<Entry>& entries);

    static std::string className(const Node& node);
};

}  // namespace engine
