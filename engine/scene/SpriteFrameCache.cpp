// Named sprite frames, the whole-image fallback, and image files through the image index.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Value.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Resolves names to sprite frames from two sources: frames registered in frames_, by hand or from
// a property list, and image files found through the image index or on their own. The helpers here
// read one sheet's image name and rectangles, and addSpriteFramesWithFile feeds their results to
// addSpriteFrame. Lookups for names without ".png" try frames_ first and then fall back to
// getImageFrame. The index is refreshed lazily through index(), so code that needs it goes through
// that method instead of reading index_ directly.
std::string sheetImageName(const std::string& plistName, const ValueMap& sheet) {
    if (const auto meta = sheet.find("metadata"); meta != sheet.end()) {
        const ValueMap& metadata = meta->second.asValueMap();
        if (const auto file = metadata.find("textureFileName"); file != metadata.end()) {
            // The image sits next to the sheet.
            const std::string::size_type slash = plistName.rfind('/');
            // The slash stays in the folder: "ui/icons.plist" gives "ui/", and a name without a
            // slash gives an empty prefix.
            const std::string folder = slash == std::string::npos ? std::string() : plistName.substr(0, slash + 1);
            return folder + file->second.asString();
        }
    }
    // Without a texture name in the metadata, "ui/icons.plist" becomes "ui/icons.png".
    const std::string::size_type dot = plistName.rfind('.');
    return (dot == std::string::npos ? plistName : plistName.substr(0, dot)) + ".png";
}

// A missing key and a rectangle that does not parse both come back as nullopt, so callers handle
// them alike.
std::optional<Rect> rectField(const ValueMap& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() ? ImageIndex::parseRect(it->second.asString()) : std::nullopt;
}

// A sheet frame, trimmed when the packer wrote where it came from.
SpriteFrame sheetFrame(const TexturePtr& texture, const Rect& rect, const ValueMap& entry) {
    // Starts as an untrimmed frame and becomes trimmed only if the size and the placement are both
    // readable. Using one without the other would put the pixels in the wrong place of the whole
    // image.
    SpriteFrame frame = SpriteFrame::whole(texture, rect);
    const auto sourceSize = entry.find("sourceSize");
    const std::optional<Rect> placement = rectField(entry, "sourceColorRect");
    if (sourceSize != entry.end() && placement) {
        if (const std::optional<Size> size = ImageIndex::parseSize(sourceSize->second.asString())) {
            frame.originalSize = *size;
            frame.placement = *placement;
        }
    }
    return frame;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static auto* instance = new SpriteFrameCache();
    return *instance;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) {
    // Replaces an earlier frame of the same name. The stored frame shares ownership of its
    // texture, which therefore stays alive until the frame is replaced or removeAll() runs.
    frames_[name] = frame.originalSize.width > 0.0f && frame.originalSize.height > 0.0f
                        ? frame
                        : SpriteFrame::whole(frame.texture, frame.rect);
    // The name resolves now, so if it is ever missing again after this, that is worth a new log
    // line.
    reportedMissing_.erase(name);
}

std::size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    const ValueMap sheet = FileUtils::getInstance().getValueMapFromFile(plistName);
    const auto framesEntry = sheet.find("frames");
    if (framesEntry == sheet.end()) {
        Log::format("SpriteFrameCache: no frames in %s", plistName.c_str());
        return 0;
    }
    // One texture is shared by all frames of the sheet, and it is requested once, before the loop.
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
        // "textureRect" is consulted when "frame" is absent and also when it is present but
        // unreadable.
        std::optional<Rect> rect = rectField(entry, "frame");
        if (!rect) {
            rect = rectField(entry, "textureRect");
        }
        if (!rect) {
            Log::format("SpriteFrameCache: frame %s in %s has no readable rectangle; skipped", name.c_str(),
                        plistName.c_str());
            continue;
        }
        addSpriteFrame(name, sheetFrame(texture, *rect, entry));
        // Counts registrations, so a frame that replaced one of the same name from another sheet
        // is included.
        ++added;
    }
    return added;
}

const ImageIndex& SpriteFrameCache::index() {
    const std::uint64_t generation = FileUtils::getInstance().getGeneration();
    // An empty indexGeneration_ differs from every number, so the first call and the first call
    // after removeAll() both load the index.
    if (indexGeneration_ != generation) {
        index_ = ImageIndex::load();
        indexGeneration_ = generation;
    }
    return index_;
}

bool SpriteFrameCache::isImage(const std::string& fileName) {
    return index().find(fileName) != nullptr || FileUtils::getInstance().isFileExist(fileName);
}

std::optional<SpriteFrame> SpriteFrameCache::getImageFrame(const std::string& fileName) {
    // The entry comes from index_, which index() may replace on a new generation. Finish using the
    // entry before anything calls index() again.
    if (const ImageIndex::Entry* entry = index().find(fileName)) {
        TexturePtr page = TextureCache::getInstance().addImage(entry->texture);
        // addImage returns a record even for a missing image, so validity is tested here rather
        // than null.
        if (!page->isValid()) {
            return std::nullopt;
        }
        return SpriteFrame{std::move(page), entry->frame, entry->sourceSize, entry->sourceColorRect};
    }
    TexturePtr texture = TextureCache::getInstance().addImage(fileName);
    if (!texture->isValid()) {
        return std::nullopt;
    }
    // The rectangle is computed before the texture is moved from; inside the call below, the order
    // of evaluating the arguments would not be guaranteed.
    const Rect whole(Vec2::ZERO, texture->getPixelSize());
    return SpriteFrame::whole(std::move(texture), whole);
}

std::optional<SpriteFrame> SpriteFrameCache::getFrameForImageName(const std::string& imageName) {
    return imageName.find(".png") != std::string::npos ? getImageFrame(imageName) : getSpriteFrame(imageName);
}

Size SpriteFrameCache::getImageSize(const std::string& fileName) {
    if (const ImageIndex::Entry* entry = index().find(fileName)) {
        return entry->sourceSize;
    }
    return TextureCache::getInstance().getImageSize(fileName);
}

std::optional<SpriteFrame> SpriteFrameCache::getSpriteFrame(const std::string& name) {
    if (const auto it = frames_.find(name); it != frames_.end()) {
        return it->second;
    }
    const std::string fileName = name + ".png";
    // Checking for existence first keeps a plain missing name from reaching the texture cache, so
    // it is logged here as a frame name and not also there as a file.
    if (isImage(fileName)) {
        if (std::optional<SpriteFrame> frame = getImageFrame(fileName)) {
            return frame;
        }
    }
    // insert reports true only for a name not yet in the set, which limits the message to one per
    // name.
    if (reportedMissing_.insert(name).second) {
        Log::format("SpriteFrameCache: no sprite frame or image named %s", name.c_str());
    }
    return std::nullopt;
}

// Frames already handed out are copies and keep their textures. Resetting the generation makes the
// next lookup read the index afresh.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    reportedMissing_.clear();
    index_ = ImageIndex();
    indexGeneration_.reset();
}

}  // namespace engine
