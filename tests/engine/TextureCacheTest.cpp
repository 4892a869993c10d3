// Textures as the engine holds them: sizes at once, pixels from the loader thread attached inside a
// frame, failures reported once, shared textures counted once, and images placed by an image index.
#include "engine/scene/TextureCache.h"

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "EngineTestFixture.h"
#include "TestImages.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "engine/render/CommandList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

// Decodes every file as a 1 × 1 picture once the test lets it: loads stay in flight until then.
class HeldDecoder : public ImageDecoder {
public:
    std::optional<Size> readSize(const std::string&) const override { return std::nullopt; }
    std::optional<Image> decode(const std::string& path, std::string& error) const override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return open_; });
        if (path.ends_with("broken.png")) {
            error = "broken on purpose";
            return std::nullopt;
        }
        const auto bytes = static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_) * 4;
        return Image(pixelWidth_, pixelHeight_, std::vector<std::uint8_t>(bytes, 255));
    }
    void decodeAs(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    bool open_ = false;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
};

class TextureCacheTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        images_.write("UI/Small.png", 10, 10);
        images_.write("UI/Wide.png", 20, 10);
        FileUtils::getInstance().setAssetRoot(images_.root());
    }
    void TearDown() override {
        TextureCache& cache = TextureCache::getInstance();
        if (held_) {
            held_->release();
            cache.waitForLoads();
            // The next test gets the desktop decoder back.
            cache.setImageDecoder(nullptr);
        }
        cache.setWaitsForLoads(true);
        fixtures::EngineTest::TearDown();
    }

    // Loads wait for release(); frames do not wait for loads.
    HeldDecoder& holdLoads() {
        held_ = std::make_shared<HeldDecoder>();
        TextureCache::getInstance().setImageDecoder(held_);
        TextureCache::getInstance().setWaitsForLoads(false);
        return *held_;
    }

    static TextureCache::Stats stats() { return TextureCache::getInstance().getStats(); }
    static std::size_t drawn() { return director()->getCommandList().size(); }

    fixtures::TestImages images_{"textures"};
    std::shared_ptr<HeldDecoder> held_;
};

TEST_F(TextureCacheTest, MemoryCountsEachLiveTextureOnceAndForgetsReleasedOnes) {
    Sprite* first = Sprite::create("UI/Small.png");
    Sprite* second = Sprite::create("UI/Small.png");
    Sprite* wide = Sprite::create("UI/Wide.png");
    scene()->addChild(first);
    scene()->addChild(second);
    scene()->addChild(wide);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    // Loading textures count already: their memory is on its way.
    EXPECT_EQ(stats().count, 2u);
    EXPECT_EQ(stats().bytes, 10u * 10 * 4 + 20u * 10 * 4);

    director()->drawFrame(0.016f);
    ASSERT_EQ(drawn(), 3u);
    TextureCache::Stats shown = stats();
    ASSERT_EQ(shown.largest.size(), 2u);
    EXPECT_EQ(shown.largest[0].name, "UI/Wide.png");
    EXPECT_EQ(shown.largest[0].bytes, 800u);
    EXPECT_EQ(shown.largest[1].name, "UI/Small.png");

    // One of two holders going keeps the texture; the last one going frees it. The peak stays.
    first->removeFromParent();
    wide->removeFromParent();
    director()->drawFrame(0.016f);
    EXPECT_EQ(stats().count, 1u);
    EXPECT_EQ(stats().bytes, 400u);
    EXPECT_EQ(stats().peakBytes, 1200u);

    // An animation holds its frames' images from the moment it is made until it goes.
    {
        const RefPtr<Animation> frames(Animation::createWithImageFiles({"UI/Wide.png", "UI/Small.png"}, 0.1f));
        EXPECT_EQ(stats().count, 2u);
        EXPECT_EQ(stats().bytes, 1200u);
    }
    director()->drawFrame(0.016f);
    EXPECT_EQ(stats().bytes, 400u);
}

TEST_F(TextureCacheTest, ASpriteDrawsNothingWhileItsTextureLoadsButHasItsHeaderSizeAtOnce) {
    HeldDecoder& decoder = holdLoads();
    decoder.decodeAs(20, 10);
    Sprite* sprite = Sprite::create("UI/Wide.png");
    scene()->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20.0f, 10.0f));
    EXPECT_TRUE(sprite->hasImage());
    EXPECT_EQ(sprite->getTexture()->getState(), Texture::State::Loading);
    director()->drawFrame(0.016f);
    EXPECT_EQ(drawn(), 0u);

    decoder.release();
    TextureCache::getInstance().waitForLoads();
    // Decoded but not attached until a frame starts.
    EXPECT_EQ(sprite->getTexture()->getState(), Texture::State::Loading);
    director()->drawFrame(0.016f);
    EXPECT_EQ(sprite->getTexture()->getState(), Texture::State::Ready);
    EXPECT_EQ(drawn(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadInsideALaterFrameOnly) {
    HeldDecoder& decoder = holdLoads();
    decoder.decodeAs(10, 10);
    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::pair<std::string, std::thread::id>> completed;
    std::vector<TexturePtr> kept;
    const auto record = [&completed, &kept](const TexturePtr& texture) {
        completed.emplace_back(texture->getName() + (texture->isReady() ? " ready" : " failed"),
                               std::this_thread::get_id());
        kept.push_back(texture);
    };
    cache.addImageAsync("UI/Small.png", record);
    cache.addImageAsync("UI/Missing.png", record);
    decoder.release();
    cache.waitForLoads();
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(cache.hasPendingLoads());

    director()->drawFrame(0.016f);
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[1].first, "UI/Small.png ready");
    EXPECT_EQ(completed[0].first, "UI/Missing.png failed");
    for (const auto& [what, thread] : completed) {
        EXPECT_EQ(thread, std::this_thread::get_id()) << what;
    }
    EXPECT_FALSE(cache.hasPendingLoads());

    // Asked for again while it is ready (held here): still not during the call, but in the next frame.
    cache.addImageAsync("UI/Small.png", record);
    EXPECT_EQ(completed.size(), 2u);
    director()->drawFrame(0.016f);
    ASSERT_EQ(completed.size(), 3u);
    EXPECT_EQ(completed[2].first, "UI/Small.png ready");
}

TEST_F(TextureCacheTest, AFailedDecodeLogsOnceAndLeavesAnEmptySpriteLikeAMissingFile) {
    // A PNG header that promises 30 × 20 pixels, and no pixels after it.
    std::ofstream(images_.root() + "/UI/broken.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x1e\0\0\0\x14\x08\x06\0\0\0", 29);
    Sprite* broken = Sprite::create("UI/broken.png");
    scene()->addChild(broken);
    EXPECT_EQ(broken->getContentSize(), Size(30.0f, 20.0f));
    director()->drawFrame(0.016f);
    EXPECT_FALSE(broken->hasImage());
    EXPECT_EQ(drawn(), 0u);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("cannot decode"), std::string::npos) << Log::lines()[0];

    // Asked for again, even after the first texture is gone: no second decode, no second line.
    broken->removeFromParent();
    director()->drawFrame(0.016f);
    Sprite* again = Sprite::create("UI/broken.png");
    scene()->addChild(again);
    director()->drawFrame(0.016f);
    EXPECT_FALSE(again->hasImage());
    EXPECT_EQ(drawn(), 0u);
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(stats().count, 0u);
}

TEST_F(TextureCacheTest, AnIndexedImageShowsItsStoredPixelsInPlaceAtItsWholeSize) {
    images_.write("SD/Anim/page.png", 32, 16);
    std::ofstream(images_.root() + "/SD/" + ImageIndex::kFileName) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>images</key><dict>
  <key>Anim/f1.png</key><dict><key>texture</key><string>Anim/page.png</string>
    <key>frame</key><string>{{4,2},{8,6}}</string><key>sourceSize</key><string>{40,30}</string>
    <key>sourceColorRect</key><string>{{10,12},{16,12}}</string></dict>
  <key>Anim/outside.png</key><dict><key>texture</key><string>Anim/page.png</string>
    <key>frame</key><string>{{0,0},{8,6}}</string><key>sourceSize</key><string>{10,10}</string>
    <key>sourceColorRect</key><string>{{5,5},{8,6}}</string></dict>
</dict></dict></plist>)";
    FileUtils::getInstance().setSearchPaths({"SD"});
    director()->setContentScaleFactor(2.0f);
    Sprite* sprite = Sprite::create("Anim/f1.png");
    sprite->setAnchorPoint(Vec2::ZERO);
    scene()->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20.0f, 15.0f));
    EXPECT_EQ(SpriteFrameCache::getInstance().getImageSize("Anim/f1.png"), Size(40.0f, 30.0f));
    // The entry whose stored pixels would lie outside its picture is skipped, and said so.
    EXPECT_FALSE(Sprite::create("Anim/outside.png")->hasImage());
    EXPECT_EQ(Log::lines().size(), 2u);

    director()->drawFrame(0.016f);
    ASSERT_EQ(drawn(), 1u);
    const auto& quad = std::get<TexturedQuadCommand>(director()->getCommandList().commands()[0]);
    EXPECT_EQ(quad.texture->getName(), "Anim/page.png");
    EXPECT_EQ(quad.sourceRect, Rect(4.0f, 2.0f, 8.0f, 6.0f));
    // Its place in points, y up: from x 10 / 2 = 5, from the bottom (30 - 24) / 2 = 3, 8 × 6 points
    // (stored at half the density: 8 × 6 pixels stretched over 16 × 12).
    EXPECT_EQ(quad.corners()[0], Vec2(5.0f, 3.0f));
    EXPECT_EQ(quad.corners()[2], Vec2(13.0f, 9.0f));
}

}  // namespace
}  // namespace engine
