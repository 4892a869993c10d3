// Value tweens deliver interpolated values under their key and end on the exact final value.
#include "engine/actions/ActionTween.h"

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/actions/ActionTweenDelegate.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Records each value and key a tween delivers, so that a test can check their number and order
// after the frames have run. The node is both the tween's target and its delegate.
class TweenedNode : public Node, public ActionTweenDelegate {
public:
    static TweenedNode* create() {
        auto* node = new TweenedNode();
        // The pool takes over the first reference, so the caller must add the node to a parent to
        // keep it.
        node->autorelease();
        return node;
    }
    void updateTweenAction(float value, const std::string& key) override {
        values.push_back(value);
        keys.push_back(key);
    }
    std::vector<float> values;
    std::vector<std::string> keys;
};

using ActionTweenTest = fixtures::EngineTest;

TEST_F(ActionTweenTest, ValuesFollowTheTimeAndEndExactly) {
    TweenedNode* node = TweenedNode::create();
    scene()->addChild(node);
    node->runAction(ActionTween::create(0.5f, "zoomScale", 1.0f, 3.0f));
    // The times add up to 0.125, 0.375 and 0.875 of a 0.5 second tween, giving 1.5, 2.5 and the
    // clamped 3. The fourth frame delivers nothing.
    run({0.125f, 0.25f, 0.5f, 0.5f});
    ASSERT_EQ(node->values.size(), 3u);
    EXPECT_FLOAT_EQ(node->values[0], 1.5f);
    EXPECT_FLOAT_EQ(node->values[1], 2.5f);
    EXPECT_EQ(node->values[2], 3.0f);
    EXPECT_EQ(node->keys[0], "zoomScale");
}

}  // namespace
}  // namespace engine
