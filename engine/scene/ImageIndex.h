// Where the images live that are not a plain file of their own: regions of atlas pages, trimmed to
// their drawn area, or pictures stored at another density than their folder's.
#pragma once

#include "engine/base/Types.h"
#include "engine/platform/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// An image folder may hold an index (kFileName) naming such images by the file names the game asks
// for. Whoever shows one then takes sourceSize as the image's size and draws the stored pixels
// over sourceColorRect: the rest of the image is transparent.
class ImageIndex {
public:
    // One image; pixels, origins at the top-left (y down).
    struct Entry {
        std::string texture;   // asset name of the file that holds the pixels
        Rect frame;            // the stored pixels in that file
        Size sourceSize;       // the whole image in its folder's pixels: what content sizes derive from
        Rect sourceColorRect;  // where the stored pixels go in the whole image; a size other than
                               // frame's means they are stored at another density
    };

    static constexpr const char* kFileName = "ImageIndex.plist";

    // The entries of {"images": {name: {"texture", "frame", "sourceSize", "sourceColorRect"}}}.
    // An entry with a missing or impossible field is skipped with a log line naming `source`.
    static ImageIndex fromValueMap(const ValueMap& root, const std::string& source);
    // The index kFileName as FileUtils finds it first; empty when there is none.
    static ImageIndex load();

    const Entry* find(const std::string& name) const;
    std::size_t size() const { return entries_.size(); }
    const std::unordered_map<std::string, Entry>& entries() const { return entries_; }

    // "{{x,y},{w,h}}" and "{w,h}" as sprite sheets write them; nullopt for anything else, including
    // negative sizes.
    static std::optional<Rect> parseRect(const std::string& text);
    static std::optional<Size> parseSize(const std::string& text);

private:
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
