// Tree walk in painting order and its JSON form.
#include "engine/driver/TreeDump.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Flattens a node tree into a list of entries in painting order and writes such a list as JSON.
// collect() starts the recursive collectInto(), which hands visibility down from parent to child
// and asks the installed probe, if there is one, about each node. toJson() reads the entries alone
// and does not go back to the nodes. The probe sits in a function-local static shared by
// setInteractiveProbe() and the walk, so it is constructed on first use.
TreeDump::InteractiveProbe& interactiveProbe() {
    static TreeDump::InteractiveProbe probe;
    return probe;
}

// Relies on getChildren() being sorted by local z: the first loop stops at the first child that is
// not negative, and the same iterator carries on after the node, so no child is listed twice.
// Children with z -1, 0 and 2 give the order -1, the node, 0, 2.
void collectInto(const Node& node, bool ancestorsVisible, std::vector<TreeDump::Entry>& out) {
    const bool visible = ancestorsVisible && node.isVisible();
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        collectInto(**child, visible, out);
    }

    TreeDump::Entry entry;
    // Borrowed, not retained: the pointer is good only while the node lives.
    entry.node = &node;
    entry.className = TreeDump::className(node);
    entry.tag = node.getTag();
    entry.name = node.getName();
    entry.visible = visible;
    entry.opacity = node.getDisplayedOpacity();
    entry.z = node.getLocalZOrder();
    entry.rect = node.getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node.getContentSize()));
    // For other nodes the optional stays empty, and toJson() then leaves the key out; an empty
    // label still gets its "text" key.
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        entry.text = label->getString();
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        entry.image = sprite->getImageName();
    }
    if (interactiveProbe()) {
        entry.interactive = interactiveProbe()(node);
    }
    out.push_back(std::move(entry));

    for (; child != children.end(); ++child) {
        collectInto(**child, visible, out);
    }
}

}  // namespace

void TreeDump::setInteractiveProbe(InteractiveProbe probe) {
    interactiveProbe() = std::move(probe);
}

std::vector<TreeDump::Entry> TreeDump::collect(const Node* root) {
    std::vector<Entry> entries;
    if (root != nullptr) {
        collectInto(*root, true, entries);
    }
    return entries;
}

std::string TreeDump::toJson(const std::vector<Entry>& entries) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const auto string = [&](const std::string& text) {
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    };
    writer.StartArray();
    for (const Entry& entry : entries) {
        writer.StartObject();
        writer.Key("class");
        string(entry.className);
        writer.Key("tag");
        writer.Int(entry.tag);
        writer.Key("name");
        string(entry.name);
        writer.Key("visible");
        writer.Bool(entry.visible);
        writer.Key("opacity");
        writer.Int(entry.opacity);
        writer.Key("z");
        writer.Int(entry.z);
        writer.Key("rect");
        writer.StartArray();
        for (const float value : {entry.rect.origin.x, entry.rect.origin.y, entry.rect.size.width, entry.rect.size.height}) {
            // Thousandths are plenty for points and keep float noise out of the text.
            writer.Double(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
        }
        writer.EndArray();
        if (entry.text) {
            writer.Key("text");
            string(*entry.text);
        }
        if (entry.image) {
            writer.Key("image");
            string(*entry.image);
        }
        if (entry.interactive) {
            writer.Key("interactive");
            writer.Bool(*entry.interactive);
        }
        writer.EndObject();
    }
    writer.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

std::string TreeDump::className(const Node& node) {
    // Node is polymorphic, so typeid yields the class of the actual object, not Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free deleter. When it fails, the
    // mangled name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "engine::Label" becomes "Label"; a name without a
    // separator stays whole.
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace engine
