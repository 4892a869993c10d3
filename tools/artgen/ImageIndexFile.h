// Reads and writes the image index of an asset folder, in the form the engine reads (ImageIndex).
#pragma once

#include "engine/scene/ImageIndex.h"

#include <map>
#include <string>

namespace artgen {

class ImageIndexFile {
public:
    using Entries = std::map<std::string, engine::ImageIndex::Entry>;

    // "<root>/SD/ImageIndex.plist" or "<root>/HD/ImageIndex.plist".
    static std::string path(const std::string& assetRoot, bool hd);
    // The entries of the index file at `path`; none when it is missing or unreadable.
    static Entries read(const std::string& path);
    // Writes `entries` as a property list; false (logged) when the file cannot be written.
    static bool write(const std::string& path, const Entries& entries);
};

}  // namespace artgen
