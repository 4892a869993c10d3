// Texture records keyed by image name, their decoding on the loader thread and their memory.
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ImageLoader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Hands out shared textures by name: the size is read on the calling thread, the pixels are
// decoded on a loader thread. addImage resolves the name, reads the size and queues a decode under
// a job number; completeLoads later matches finished jobs by that number, attaches their pixels
// and runs the completions. Textures are held weakly, so the result of a decode is dropped when
// its texture has died meanwhile. pending_ leads from job to texture and decoding_ from texture to
// job, and the two must be changed together.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened to 32 bits before its shift: as a plain int, a first byte of 0x80 or more
// would be shifted into the sign bit. The bytes 00 00 01 02 give 256 + 2 = 258.
std::uint32_t readBigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    // Never destroyed: textures released during static destruction still find it.
    static auto* instance = new TextureCache();
    return *instance;
}

// Constructor and destructor are defaulted here because destroying the unique_ptr to ImageLoader
// needs the complete type, which the header only forward-declares.
TextureCache::TextureCache() = default;

TextureCache::~TextureCache() = default;

bool TextureCache::readPngSize(const std::string& path, int& width, int& height) {
    // Signature (8), IHDR length (4) and type (4), then width and height as big-endian 32-bit values.
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    // A file shorter than 24 bytes ends here. On every false return width and height keep the
    // caller's values.
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") {
        return false;
    }
    const std::uint32_t w = readBigEndian32(header.data() + 16);
    const std::uint32_t h = readBigEndian32(header.data() + 20);
    // PNG caps dimensions at 2^31 - 1; anything larger is a damaged file.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Applies to later decodes only: each job is submitted with the decoder set at that moment, and
// sizes already in headerSizes_ are not read again.
void TextureCache::setImageDecoder(std::shared_ptr<const ImageDecoder> decoder) { decoder_ = std::move(decoder); }

ImageDecoder::Size TextureCache::readSize(const std::string& path) {
    if (const auto known = headerSizes_.find(path); known != headerSizes_.end()) {
        return known->second;
    }
    ImageDecoder::Size size;
    if (!readPngSize(path, size.width, size.height)) {
        const std::optional<ImageDecoder::Size> read = decoder_ ? decoder_->readSize(path) : std::nullopt;
        size = read.value_or(ImageDecoder::Size{});
    }
    // A failed read is stored too, as the default size, so a path is examined once until
    // removeAll, even if the file changes.
    headerSizes_.emplace(path, size);
    return size;
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
    // An entry outlives its texture. When the lock fails, the code goes on to load again and
    // overwrites the entry below.
    if (const auto it = textures_.find(fileName); it != textures_.end()) {
        if (TexturePtr alive = it->second.lock()) {
            return alive;
        }
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    ImageDecoder::Size size;
    if (path.empty()) {
        if (reportedMissing_.insert(fileName).second) {
            Log::format("Texture: image not found: %s", fileName.c_str());
        }
    } else if (failedDecodes_.contains(path)) {
        // Reported when it failed; a texture that cannot be decoded is not tried again.
    } else {
        size = readSize(path);
        if (size.width <= 0 || size.height <= 0) {
            Log::format("Texture: cannot read the image size of %s", path.c_str());
            failedDecodes_.insert(path);
        }
    }
    // A texture is made even when the image is missing or unreadable, so callers get a non-null
    // pointer and ask isValid() instead.
    auto texture = std::make_shared<Texture>(fileName, size.width > 0 ? path : std::string(), size.width, size.height);
    textures_[fileName] = texture;
    if (texture->isValid()) {
        startDecode(texture);
        // The live total can grow only where a texture is added, so sampling the peak here is
        // enough.
        peakBytes_ = std::max(peakBytes_, liveBytes());
    }
    return texture;
}

void TextureCache::addImageAsync(const std::string& fileName, std::function<void(const TexturePtr&)> done) {
    TexturePtr texture = addImage(fileName);
    if (Pending* pending = pendingFor(texture)) {
        // The strong reference keeps the texture alive until its decode is collected. With the
        // weak one alone, a caller dropping the texture would make completeLoads skip the job and
        // lose the callback.
        pending->heldForCompletions = texture;
        pending->completions.push_back(std::move(done));
    } else {
        // Nothing is left to decode, so the callback is queued for the next completeLoads instead
        // of being called from here.
        dueCompletions_.emplace_back(std::move(texture), std::move(done));
    }
}

Size TextureCache::getImageSize(const std::string& fileName) {
    if (const auto it = textures_.find(fileName); it != textures_.end()) {
        if (const TexturePtr alive = it->second.lock()) {
            return alive->getPixelSize();
        }
    }
    // Unlike addImage, this leaves reportedMissing_ alone, so a later addImage of the same missing
    // name still logs it.
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) {
        return Size::ZERO;
    }
    const ImageDecoder::Size size = readSize(path);
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

void TextureCache::reload(const TexturePtr& texture) {
    // A first load is not Ready yet and is left to finish. The pendingFor test stops repeated
    // calls from queuing the same decode twice.
    if (texture && texture->isReady() && !texture->getPixels() && !texture->getPath().empty() &&
        pendingFor(texture) == nullptr) {
        startDecode(texture);
    }
}

void TextureCache::startDecode(const TexturePtr& texture) {
    if (!loader_) {
        loader_ = std::make_unique<ImageLoader>();
    }
    // Numbers are not restarted by removeAll, so a late result of a dropped job cannot match a
    // newer one.
    const std::uint64_t id = nextJob_++;
    pending_.emplace(id, Pending{texture.get(), texture, nullptr, {}});
    decoding_[texture.get()] = id;
    loader_->submit(id, texture->getPath(), decoder_);
}

TextureCache::Pending* TextureCache::pendingFor(const TexturePtr& texture) {
    const auto job = decoding_.find(texture.get());
    if (job == decoding_.end()) {
        return nullptr;
    }
    // at() relies on every decoding_ entry having its job in pending_; an entry left behind would
    // throw here.
    Pending& pending = pending_.at(job->second);
    return pending.texture.lock() == texture ? &pending : nullptr;
}

void TextureCache::completeLoads() {
    if (loader_) {
        if (waitsForLoads_) {
            loader_->waitUntilIdle();
        }
        for (ImageLoader::Finished& finished : loader_->takeFinished()) {
            const auto job = pending_.find(finished.id);
            // removeAll has emptied pending_ since this job was submitted, so its result is
            // dropped.
            if (job == pending_.end()) {
                continue;
            }
            Pending pending = std::move(job->second);
            pending_.erase(job);
            const auto entry = decoding_.find(pending.key);
            if (entry != decoding_.end() && entry->second == finished.id) {
                decoding_.erase(entry);
            }
            TexturePtr texture = pending.texture.lock();
            if (!texture) {
                continue;  // nobody wanted it any more
            }
            if (finished.image) {
                texture->attachPixels(std::make_shared<const Image>(std::move(*finished.image)));
            }
            // A texture that was Ready before a reload stays so when that decode fails; only a
            // first load without pixels is marked failed.
            if (!texture->isReady()) {
                if (texture->isValid()) {
                    Log::format("Texture: cannot decode %s (%s)", texture->getPath().c_str(), finished.error.c_str());
                }
                texture->fail();
                failedDecodes_.insert(texture->getPath());
            }
            for (auto& done : pending.completions) {
                // Each queued entry holds the texture, so it lives until its callback has run in
                // the loop below.
                dueCompletions_.emplace_back(texture, std::move(done));
            }
        }
    }
    // Completions queued by these completions wait for the next frame.
    for (auto& [texture, done] : std::exchange(dueCompletions_, {})) {
        // An empty callback is accepted: the texture is then merely held until its load is done.
        if (done) {
            done(texture);
        }
    }
}

void TextureCache::waitForLoads() {
    if (loader_) {
        loader_->waitUntilIdle();
    }
}

bool TextureCache::hasPendingLoads() const { return !pending_.empty() || !dueCompletions_.empty(); }

std::size_t TextureCache::liveBytes() const {
    std::size_t bytes = 0;
    // Names whose texture has died are still in the map and are passed over by the failed lock.
    for (const auto& [name, weak] : textures_) {
        if (const TexturePtr texture = weak.lock(); texture && texture->isValid()) {
            bytes += texture->getByteSize();
        }
    }
    return bytes;
}

TextureCache::Stats TextureCache::getStats(std::size_t largestCount) {
    Stats stats;
    stats.peakBytes = peakBytes_;
    if (loader_) {
        const ImageLoader::Work work = loader_->work();
        // The loader counts from its creation. With 12 decodes in all and 5 at the last removeAll,
        // this reports 7.
        stats.decodes = work.decodes - decodesBefore_;
        stats.decodeSeconds = work.cpuSeconds - decodeSecondsBefore_;
    }
    for (const auto& [name, weak] : textures_) {
        if (const TexturePtr texture = weak.lock(); texture && texture->isValid()) {
            ++stats.count;
            stats.bytes += texture->getByteSize();
            stats.largest.push_back(
                {name, texture->getPixelWidth(), texture->getPixelHeight(), texture->getByteSize()});
        }
    }
    // The map has no fixed order, so the tie on names is what makes the report repeatable.
    std::sort(stats.largest.begin(), stats.largest.end(), [](const Entry& a, const Entry& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.name < b.name;
    });
    // Only the list is cut; count and bytes above already cover every valid live texture.
    if (stats.largest.size() > largestCount) {
        stats.largest.resize(largestCount);
    }
    return stats;
}

void TextureCache::removeAll() {
    if (loader_) {
        loader_->cancelAll();
        // The loader is kept and its counters run on, so their present values become the new
        // starting point for getStats.
        const ImageLoader::Work work = loader_->work();
        decodesBefore_ = work.decodes;
        decodeSecondsBefore_ = work.cpuSeconds;
    }
    // A texture still held is no longer known by name, so the next addImage of that name makes a
    // second one.
    textures_.clear();
    headerSizes_.clear();
    reportedMissing_.clear();
    failedDecodes_.clear();
    pending_.clear();
    decoding_.clear();
    dueCompletions_.clear();
    peakBytes_ = 0;
}

}  // namespace engine
