// Reading the image index of a folder.
#include "engine/scene/ImageIndex.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Turns a property list of named images into a table of usable entries. load() fetches the list
// and hands it to fromValueMap(), which reads each entry's fields as text, parses the rectangles
// and sizes, and lets problemWith() judge the result. A field that is absent or fails to parse
// becomes an empty string or a zero shape, so one set of checks covers missing and impossible
// values. Rejected entries are logged and left out.
bool finiteRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// Why an entry cannot be used, or nullptr.
const char* problemWith(const ImageIndex::Entry& entry) {
    if (entry.texture.empty()) {
        return "no texture";
    }
    if (entry.frame.size.width <= 0.0f || entry.frame.size.height <= 0.0f || entry.frame.origin.x < 0.0f ||
        entry.frame.origin.y < 0.0f) {
        return "no frame";
    }
    if (!(entry.sourceSize.width > 0.0f) || !(entry.sourceSize.height > 0.0f)) {
        return "no source size";
    }
    const Rect& placed = entry.sourceColorRect;
    // The edges may touch: in a 100 by 80 image a rectangle at (10, 5) sized 90 by 75 ends at
    // exactly (100, 80) and passes.
    if (placed.size.width <= 0.0f || placed.size.height <= 0.0f || placed.origin.x < 0.0f ||
        placed.origin.y < 0.0f || placed.getMaxX() > entry.sourceSize.width ||
        placed.getMaxY() > entry.sourceSize.height) {
        return "its source colour rectangle lies outside the image";
    }
    return nullptr;
}

std::string stringField(const ValueMap& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() ? it->second.asString() : std::string();
}

}  // namespace

std::optional<Rect> ImageIndex::parseRect(const std::string& text) {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    char end = 0;
    // The closing brace is read through %c because sscanf does not report whether literal text
    // after the last conversion matched. For "{{1,2},{30,40}}" it returns 5 with end holding '}',
    // while a text cut off after the 40 gives 4.
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } %c", &x, &y, &w, &h, &end) != 5 || end != '}') {
        return std::nullopt;
    }
    const Rect rect(x, y, w, h);
    if (!finiteRect(rect) || w < 0.0f || h < 0.0f) {
        return std::nullopt;
    }
    return rect;
}

std::optional<Size> ImageIndex::parseSize(const std::string& text) {
    float w = 0.0f;
    float h = 0.0f;
    char end = 0;
    // Three conversions here: "{64,32}" gives w = 64, h = 32 and the brace.
    if (std::sscanf(text.c_str(), " { %f , %f %c", &w, &h, &end) != 3 || end != '}' || !std::isfinite(w) ||
        !std::isfinite(h) || w < 0.0f || h < 0.0f) {
        return std::nullopt;
    }
    return Size(w, h);
}

ImageIndex ImageIndex::fromValueMap(const ValueMap& root, const std::string& source) {
    ImageIndex index;
    const auto images = root.find("images");
    if (images == root.end()) {
        return index;
    }
    for (const auto& [name, value] : images->second.asValueMap()) {
        const ValueMap& fields = value.asValueMap();
        Entry entry;
        entry.texture = stringField(fields, "texture");
        // A zero rectangle or size fails problemWith(), so a parse failure needs no handling of
        // its own here.
        entry.frame = parseRect(stringField(fields, "frame")).value_or(Rect::ZERO);
        entry.sourceSize = parseSize(stringField(fields, "sourceSize")).value_or(Size::ZERO);
        entry.sourceColorRect = parseRect(stringField(fields, "sourceColorRect")).value_or(Rect::ZERO);
        if (const char* problem = problemWith(entry)) {
            Log::format("ImageIndex: %s in %s: %s; skipped", name.c_str(), source.c_str(), problem);
            continue;
        }
        index.entries_.emplace(name, std::move(entry));
    }
    return index;
}

ImageIndex ImageIndex::load() {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(kFileName)) {
        return {};
    }
    return fromValueMap(files.getValueMapFromFile(kFileName), kFileName);
}

const ImageIndex::Entry* ImageIndex::find(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() ? &it->second : nullptr;
}

}  // namespace engine
