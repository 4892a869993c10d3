// View geometry under the design-resolution policies, the frame sequence and main-thread tasks.
#include "engine/scene/Director.h"

#include <thread>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/CommandList.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using DirectorTest = fixtures::EngineTest;

// Drives the shared director through view geometry, the frame loop, queued tasks and scene
// changes, and checks its state after each step. Geometry tests set the frame size and then the
// design size with a policy, and compare scale, visible area and the pixel-to-world conversions.
// The other tests call drawFrame by hand, so time and the order of work inside a frame are exact.
// The fixture resets the director around each test, and the tests count on that for default values
// and frame totals that start at zero.
struct NoBorderCase {
    Size frame;
    float scale;
    Size visible;
    Vec2 origin;
};

// Design 640 × 1024. scale = max(frameW / 640, frameH / 1024); visible = frame / scale;
// origin = (design − visible) / 2.
const NoBorderCase kNoBorderCases[] = {
    // Same aspect: nothing cut.
    {{640.0f, 1024.0f}, 1.0f, {640.0f, 1024.0f}, {0.0f, 0.0f}},
    // Tall phone: 2340 / 1024 = 2.28515625 wins; width 1080 / 2.28515625 = 472.6154, cut 83.6923 per side.
    {{1080.0f, 2340.0f}, 2.28515625f, {472.615385f, 1024.0f}, {83.692308f, 0.0f}},
    // Tablet: 1536 / 640 = 2.4 wins; height 2048 / 2.4 = 853.3333, cut 85.3333 at top and bottom.
    {{1536.0f, 2048.0f}, 2.4f, {640.0f, 853.333333f}, {0.0f, 85.333333f}},
};

TEST_F(DirectorTest, NoBorderCoversTheFrameAndCutsTheOverflowEvenly) {
    for (const NoBorderCase& c : kNoBorderCases) {
        SCOPED_TRACE(::testing::PrintToString(c.frame.width) + "x" + ::testing::PrintToString(c.frame.height));
        director()->setFrameSize(c.frame);
        director()->setDesignResolutionSize(640.0f, 1024.0f, ResolutionPolicy::NoBorder);
        EXPECT_FLOAT_EQ(director()->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(director()->getScaleY(), c.scale);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 1e-3f);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 1e-3f);
        EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 1e-3f);
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-3f);
        // The window size stays the whole design area even when part of it is cut off; just the
        // visible size and origin shrink.
        EXPECT_EQ(director()->getWinSize(), Size(640.0f, 1024.0f));

        // The frame's corners are the visible rectangle's corners (frame y runs down).
        const Vec2 bottomLeft = director()->framePixelToWorld(Vec2(0.0f, c.frame.height));
        const Vec2 topRight = director()->framePixelToWorld(Vec2(c.frame.width, 0.0f));
        EXPECT_TRUE(bottomLeft.fuzzyEquals(c.origin, 1e-3f));
        EXPECT_TRUE(topRight.fuzzyEquals(c.origin + Vec2(c.visible), 1e-3f));
        const Vec2 centre = director()->worldToFramePixel(Vec2(320.0f, 512.0f));
        EXPECT_TRUE(centre.fuzzyEquals(Vec2(c.frame.width / 2.0f, c.frame.height / 2.0f), 1e-2f));
    }
}

TEST_F(DirectorTest, ShowAllAndExactFitKeepTheWholeDesignArea) {
    director()->setFrameSize(Size(1080.0f, 2340.0f));
    director()->setDesignResolutionSize(640.0f, 1024.0f, ResolutionPolicy::ShowAll);
    // ShowAll takes the smaller ratio: 1080 / 640 = 1.6875 against 2340 / 1024 = 2.28515625. The
    // whole design area then fits inside the frame, so nothing is cut and the origin stays at
    // zero.
    EXPECT_FLOAT_EQ(director()->getScaleX(), 1.6875f);
    EXPECT_EQ(director()->getVisibleSize(), Size(640.0f, 1024.0f));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    director()->setDesignResolutionSize(640.0f, 1024.0f, ResolutionPolicy::ExactFit);
    // ExactFit scales each axis on its own, so y uses 2340 / 1024 while x would use 1080 / 640.
    // The frame's top right pixel therefore lands exactly on the design's top right corner.
    EXPECT_FLOAT_EQ(director()->getScaleY(), 2.28515625f);
    EXPECT_TRUE(director()->framePixelToWorld(Vec2(1080.0f, 0.0f)).fuzzyEquals(Vec2(640.0f, 1024.0f), 1e-3f));
}

TEST_F(DirectorTest, InvalidGeometryIsIgnored) {
    director()->setFrameSize(Size(800.0f, 600.0f));
    director()->setDesignResolutionSize(400.0f, 300.0f, ResolutionPolicy::NoBorder);
    // One bad dimension is enough to refuse the whole size, so the valid 600 and 300 beside the
    // bad values are not taken over either.
    director()->setFrameSize(Size(0.0f, 600.0f));
    director()->setDesignResolutionSize(-1.0f, 300.0f, ResolutionPolicy::NoBorder);
    director()->setContentScaleFactor(0.0f);
    EXPECT_EQ(director()->getFrameSize(), Size(800.0f, 600.0f));
    EXPECT_EQ(director()->getDesignResolutionSize(), Size(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
}

TEST_F(DirectorTest, AStoppedOrEndedLoopDrawsNothingAndTimeStands) {
    int ticks = 0;
    scene()->schedule([&ticks](float) { ++ticks; }, "tick");
    director()->drawFrame(0.1f);
    director()->stopAnimation();
    director()->drawFrame(0.1f);
    EXPECT_EQ(ticks, 1);
    director()->startAnimation();
    director()->drawFrame(0.1f);
    EXPECT_EQ(ticks, 2);
    director()->end();
    director()->drawFrame(0.1f);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(ticks, 2);
    // Of the four drawFrame calls, the one while stopped and the one after end count for nothing,
    // which leaves two frames of 0.1 each.
    EXPECT_EQ(director()->getTotalFrames(), 2u);
    EXPECT_NEAR(director()->getTotalTime(), 0.2, 1e-6);
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunAtTheStartOfTheNextFrameInOrder) {
    std::vector<int> order;
    std::thread worker([&order] {
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value because the task runs long after the loop has moved
            // on.
            Director::getInstance()->runOnMainThread([&order, i] { order.push_back(i); });
        }
    });
    // Joining first guarantees that all three tasks are queued before the frame starts, and that
    // they stand ahead of the one queued below.
    worker.join();
    // With a delay of zero this fires in the very next frame, so 99 shows that scheduled callbacks
    // run after the queued tasks.
    scene()->scheduleOnce([&order](float) { order.push_back(99); }, 0.0f, "after");
    director()->runOnMainThread([&order] {
        // This inner task is queued while the queue is being worked off, so it waits for the next
        // frame. That is why 100 is missing after the first drawFrame.
        Director::getInstance()->runOnMainThread([&order] { order.push_back(100); });
    });
    director()->drawFrame(0.016f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
    director()->drawFrame(0.016f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99, 100}));
}

TEST_F(DirectorTest, TheFrameDrainsThePoolAndFillsTheCommandList) {
    director()->setFrameSize(Size(640.0f, 1024.0f));
    director()->setDesignResolutionSize(640.0f, 1024.0f, ResolutionPolicy::NoBorder);
    scene()->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
    LayerColor::create(Color4B::WHITE);  // never attached
    EXPECT_GT(AutoreleasePool::getInstance().size(), 0u);
    director()->drawFrame(0.016f);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    const CommandList& list = director()->getCommandList();
    ASSERT_EQ(list.size(), 1u);
    const auto* quad = std::get_if<SolidQuadCommand>(&list.commands()[0]);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->color, Color4B(10, 20, 30, 255));
    // The layer was created without a size and covers the whole 640 by 1024 design area. The
    // unattached white layer adds no quad, hence the single command.
    EXPECT_EQ(quad->size, Size(640.0f, 1024.0f));
}

TEST_F(DirectorTest, ReplacingTheSceneSwapsAfterTheFramesSchedules) {
    // This reference keeps the old scene alive once the director lets go of it, so it can still be
    // inspected after the swap.
    RefPtr<Scene> first = scene();
    Scene* second = Scene::create();
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first.get());
    director()->drawFrame(0.016f);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    // The one remaining count is the test's own reference, which shows that the director has
    // released the old scene completely.
    EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    scene()->schedule([](float) {}, "tick");
    director()->setContentScaleFactor(2.5f);
    // The task fails the test if it ever runs; the drawFrame after the reset gives a surviving
    // task its chance to do so.
    director()->runOnMainThread([] { ADD_FAILURE() << "a task survived reset"; });
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(director()->isAnimating());
    director()->drawFrame(0.016f);
    EXPECT_EQ(director()->getCommandList().size(), 0u);
}

}  // namespace
}  // namespace engine
