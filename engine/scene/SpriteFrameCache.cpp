// Named sprite frames with the whole-image fallback.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Value.h"
#include "engine/scene/TextureCache.h"

#include <cstdio>

namespace engine {

namespace {

// "{{x,y},{w,h}}" as written by sprite-sheet packers.
std::optional<Rect> parseRect(const std::string& text) {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4 || w < 0.0f || h < 0.0f) {
        return std::nullopt;
    }
    return Rect(x, y, w, h);
}

std::string sheetImageName(const std::string& plistName, const ValueMap& sheet) {
    if (const auto meta = sheet.find("metadata"); meta != sheet.end()) {
        const ValueMap& metadata = meta->second.asValueMap();
        if (const auto file = metadata.find("textureFileName"); file != metadata.end()) {
            // The image sits next to the sheet.
            const std::string::size_type slash = plistName.rfind('/');
            const std::string folder = slash == std::string::npos ? std::string() : plistName.substr(0, slash + 1);
            return folder + file->second.asString();
        }
    }
    const std::string::size_type dot = plistName.rfind('.');
    return (dot == std::string::npos ? plistName : plistName.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static auto* instance = new SpriteFrameCache();
    return *instance;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) {
    frames_[name] = frame;
    reportedMissing_.erase(name);
}

std::size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    const ValueMap sheet = FileUtils::getInstance().getValueMapFromFile(plistName);
    const auto framesEntry = sheet.find("frames");
    if (framesEntry == sheet.end()) {
        Log::format("SpriteFrameCache: no frames in %s", plistName.c_str());
        return 0;
    }
    const TexturePtr texture = TextureCache::getInstance().addImage(sheetImageName(plistName, sheet));
    std::size_t added = 0;
    for (const auto& [name, value] : framesEntry->second.asValueMap()) {
        const ValueMap& entry = value.asValueMap();
        const auto rotated = entry.find("rotated");
        const auto textureRotated = entry.find("textureRotated");
        if ((rotated != entry.end() && rotated->second.asBool()) ||
            (textureRotated != entry.end() && textureRotated->second.asBool())) {
            Log::format("SpriteFrameCache: rotated frame %s in %s is not supported; skipped", name.c_str(),
                        plistName.c_str());
            continue;
        }
        auto rectEntry = entry.find("frame");
        if (rectEntry == entry.end()) {
            rectEntry = entry.find("textureRect");
        }
        const std::optional<Rect> rect =
            rectEntry != entry.end() ? parseRect(rectEntry->second.asString()) : std::nullopt;
        if (!rect) {
            Log::format("SpriteFrameCache: frame %s in %s has no readable rectangle; skipped", name.c_str(),
                        plistName.c_str());
            continue;
        }
        addSpriteFrame(name, SpriteFrame{texture, *rect});
        ++added;
    }
    return added;
}

std::optional<SpriteFrame> SpriteFrameCache::getSpriteFrame(const std::string& name) {
    if (const auto it = frames_.find(name); it != frames_.end()) {
        return it->second;
    }
    const std::string fileName = name + ".png";
    if (FileUtils::getInstance().isFileExist(fileName)) {
        const TexturePtr texture = TextureCache::getInstance().addImage(fileName);
        if (texture->isValid()) {
            return SpriteFrame{texture, Rect(Vec2::ZERO, texture->getPixelSize())};
        }
    }
    if (reportedMissing_.insert(name).second) {
        Log::format("SpriteFrameCache: no sprite frame or image named %s", name.c_str());
    }
    return std::nullopt;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
