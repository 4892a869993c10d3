// Image files as shared textures: sizes at once, pixels decoded on a loader thread, memory counted.
#pragma once

#include "engine/base/Types.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class ImageLoader;

// Names are resolved through FileUtils (search paths first, then the asset root). A texture is
// shared by everyone who asks for its name while anyone holds it, and freed with its last holder:
// what the cache counts is what is alive. Its size is known at once (the PNG header, or the
// decoder's answer for other formats); its pixels are decoded on the loader thread and attached at
// the start of a later frame (completeLoads, which the director runs), so the main thread never
// decodes. A name that finds no file, and a file that cannot be decoded, log once and give a
// texture that is not valid. Main thread only.
class TextureCache {
public:
    // One texture as the memory report lists it.
    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;
    };
    struct Stats {
        std::size_t count = 0;      // valid textures alive (loading or ready)
        std::size_t bytes = 0;      // their decoded size, 4 bytes a pixel
        std::size_t peakBytes = 0;  // the most `bytes` has been since removeAll
        // Since removeAll: image files the loader thread decoded, and the CPU time it spent on them.
        std::uint64_t decodes = 0;
        double decodeSeconds = 0.0;
        std::vector<Entry> largest; // biggest first; ties by name
    };

    static TextureCache& getInstance();

    // The platform's image codecs (the backends install theirs). Without one every decode fails.
    void setImageDecoder(std::shared_ptr<const ImageDecoder> decoder);
    bool hasImageDecoder() const { return decoder_ != nullptr; }

    // The texture of an image file, loading from now on unless someone holds it already.
    TexturePtr addImage(const std::string& fileName);
    // The same; `done` runs on the main thread inside a later frame's completeLoads, never during this
    // call, once the texture is Ready or has failed. The texture is held until then.
    void addImageAsync(const std::string& fileName, std::function<void(const TexturePtr&)> done);
    // An image file's pixel size without loading it (0 × 0 when there is no readable image).
    Size getImageSize(const std::string& fileName);
    // Decodes again the pixels of a Ready texture whose pixels were released (a renderer lost its copy).
    void reload(const TexturePtr& texture);

    // Attaches the pixels decoded since the last call and runs the completions that are due.
    void completeLoads();
    // When on, completeLoads first waits for every decode asked for before it: a load then completes
    // at the start of the frame after the one that asked for it, however fast the machine, so that
    // headless runs and tests are repeatable. On by default; a backend that must never wait (a
    // window) turns it off, and loads then complete in the first frame after their decode is done.
    void setWaitsForLoads(bool waits) { waitsForLoads_ = waits; }
    bool waitsForLoads() const { return waitsForLoads_; }
    // Blocks until the loader has decoded everything asked for so far (completeLoads attaches it).
    void waitForLoads();
    // A decode queued, running or not yet attached, or a completion not yet run.
    bool hasPendingLoads() const;

    Stats getStats(std::size_t largestCount = 10);

    // Forgets every name and pending load (their completions never run) and restarts the peak.
    // Textures still held stay as they are.
    void removeAll();

    // Pixel size from the first bytes of a PNG file: the IHDR chunk. False when not a PNG.
    static bool readPngSize(const std::string& path, int& width, int& height);

private:
    struct Pending {
        const Texture* key = nullptr;  // in decoding_, which must not outlive the job
        std::weak_ptr<Texture> texture;
        // Held while completions wait for it.
        TexturePtr heldForCompletions;
        std::vector<std::function<void(const TexturePtr&)>> completions;
    };

    TextureCache();
    ~TextureCache();
    ImageDecoder::Size readSize(const std::string& path);
    void startDecode(const TexturePtr& texture);
    // The job decoding `texture` now, or nullptr.
    Pending* pendingFor(const TexturePtr& texture);
    std::size_t liveBytes() const;

    std::shared_ptr<const ImageDecoder> decoder_;
    std::unique_ptr<ImageLoader> loader_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures_;
    std::unordered_map<std::string, ImageDecoder::Size> headerSizes_;  // by path
    std::unordered_set<std::string> reportedMissing_;                  // names
    std::unordered_set<std::string> failedDecodes_;                    // paths
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::unordered_map<const Texture*, std::uint64_t> decoding_;
    // Completions for textures already Ready or Failed when they were asked for.
    std::vector<std::pair<TexturePtr, std::function<void(const TexturePtr&)>>> dueCompletions_;
    std::uint64_t nextJob_ = 1;
    std::size_t peakBytes_ = 0;
    // The loader's work when removeAll last ran: the stats count from there.
    std::uint64_t decodesBefore_ = 0;
    double decodeSecondsBefore_ = 0.0;
    bool waitsForLoads_ = true;
};

}  // namespace engine
