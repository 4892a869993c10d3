// Frame animations show each frame for its delay, end on the last frame and take exactly n × delay.
#include "engine/actions/Animate.h"

#include <string>

#include "EngineTestFixture.h"
#include "TestImages.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Plays image sequences on a node and checks which picture shows after each frame. The fixture
// writes three small images and makes their folder the asset root, so sprites and animations load
// them by relative path.
class AnimateTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        for (int i = 1; i <= 3; ++i) {
            // Each frame has its own width, 10, 20 or 30, so the sprite's size also tells which
            // one is shown.
            images_.write("Anim/frame" + std::to_string(i) + ".png", 10 * i, 10);
        }
        FileUtils::getInstance().setAssetRoot(images_.root());
    }

    fixtures::TestImages images_{"animate"};
};

TEST_F(AnimateTest, FramesChangeAtMultiplesOfTheDelayAndTheLastOneStays) {
    Sprite* sprite = Sprite::create("Anim/frame1.png");
    scene()->addChild(sprite);
    bool done = false;
    auto* animation = Animation::createWithImageFiles({"Anim/frame1.png", "Anim/frame2.png", "Anim/frame3.png"}, 0.1f);
    sprite->runAction(Sequence::create(Animate::create(animation), CallFunc::create([&done] { done = true; })));
    // The steps add up to 0, 0.0999, 0.1001, 0.2501 and 0.2999 seconds, so they fall just before
    // and after a change at 0.1 and just short of the end at 0.3. The next 0.0002 crosses it and
    // lets the callback run.
    const struct {
        float step;
        const char* shown;
    } timeline[] = {
        {0.0f, "Anim/frame1.png"},   {0.0999f, "Anim/frame1.png"}, {0.0002f, "Anim/frame2.png"},
        {0.15f, "Anim/frame3.png"},  {0.0498f, "Anim/frame3.png"},
    };
    for (const auto& moment : timeline) {
        director()->drawFrame(moment.step);
        EXPECT_EQ(sprite->getImageName(), moment.shown);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(sprite->getContentSize(), Size(30.0f, 10.0f));
    director()->drawFrame(0.0002f);
    EXPECT_TRUE(done);
    EXPECT_EQ(sprite->getImageName(), "Anim/frame3.png");
}

// The action still runs out its 0.1 seconds on a plain node and leaves the list, with a log entry.
TEST_F(AnimateTest, ATargetThatIsNotASpriteIsLeftAlone) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(Animate::create(Animation::createWithImageFiles({"Anim/frame1.png"}, 0.1f)));
    run({0.05f, 0.1f});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(Log::lines().empty());
}

}  // namespace
}  // namespace engine
