// The tree description: drawing order, effective visibility and opacity, world rectangles, kinds.
#include "engine/driver/TreeDump.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace fixtures {

// Checks how a scene is turned into a flat list of entries and then into JSON. The fixture runs an
// empty scene, each test fills it with nodes, and TreeDump::collect walks it in drawing order;
// toJson writes those entries, and the test parses the text again to read the fields. This node
// class adds nothing to Node but its type: it shows that an entry carries the class's own name,
// without namespaces, for a type defined outside the engine.
class FancyButton : public Node {
public:
    static FancyButton* create() {
        auto* button = new FancyButton();
        button->autorelease();
        return button;
    }
};

}  // namespace fixtures

namespace {

class TreeDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Director::getInstance()->reset();
        // Frame and design have the same size, so nothing is scaled or cropped and the expected
        // rectangles can be worked out from node positions alone.
        Director::getInstance()->setFrameSize(Size(640, 1024));
        Director::getInstance()->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
        FileUtils::getInstance().reset();
        FileUtils::getInstance().setAssetRoot(QEL_TEST_DATA_DIR);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        // The probe is set through a static call and its lambda holds a raw pointer to a node of
        // this test, so it is removed before the reset lets the scene go.
        TreeDump::setInteractiveProbe(nullptr);
        Director::getInstance()->reset();
        FileUtils::getInstance().reset();
        Log::setEchoToStderr(true);
    }

    // Borrowed: the director holds the running scene.
    Scene* scene_ = nullptr;
};

TEST_F(TreeDumpTest, NodesComeInDrawingOrderWithTheirEffectiveState) {
    Node* panel = Node::create();
    panel->setName("panel");
    panel->setContentSize(Size(200, 100));
    panel->setPosition(Vec2(100, 100));
    // Opacity reaches children only with cascading on; the title's expected 128 depends on this
    // line.
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(128);
    scene_->addChild(panel, 2);
    Sprite* icon = Sprite::create("Tile16x8.png");
    icon->setTag(7);
    // A negative z puts the icon before its own parent in drawing order, not just before its
    // siblings.
    panel->addChild(icon, -1);
    Label* title = Label::createWithSystemFont("Hello", "sans", 20);
    panel->addChild(title, 1);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene_->addChild(hidden, 3);
    fixtures::FancyButton* inside = fixtures::FancyButton::create();
    hidden->addChild(inside);
    Node* rotated = Node::create();
    rotated->setContentSize(Size(100, 50));
    rotated->setAnchorPoint(Vec2(0.5f, 0.5f));
    rotated->setPosition(Vec2(320, 512));
    rotated->setRotation(90);
    scene_->addChild(rotated, 1);

    const auto entries = TreeDump::collect(scene_);
    ASSERT_EQ(entries.size(), 7u);
    // The scene's children follow z 1, 2, 3, although the rotated node was added last. Around the
    // panel, z -1 comes first, then the panel itself, then z 1. Hidden nodes and their children
    // are listed too, only marked as not visible.
    const std::vector<const Node*> order{scene_, rotated, icon, panel, title, hidden, inside};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(entries[i].node, order[i]) << i;
    }
    EXPECT_EQ(entries[0].className, "Scene");
    EXPECT_EQ(entries[2].className, "Sprite");
    EXPECT_EQ(entries[2].image, "Tile16x8.png");
    EXPECT_EQ(entries[2].tag, 7);
    EXPECT_EQ(entries[2].z, -1);
    // The icon has no position, so its centre is at (100, 100) in the world: 100 - 16 / 2 = 92 and
    // 100 - 8 / 2 = 96.
    EXPECT_EQ(entries[2].rect, Rect(92, 96, 16, 8));  // anchored at its centre on the panel's origin
    EXPECT_EQ(entries[3].opacity, 128);
    EXPECT_EQ(entries[3].rect, Rect(100, 100, 200, 100));
    EXPECT_EQ(entries[4].className, "Label");
    EXPECT_EQ(entries[4].text, "Hello");
    EXPECT_EQ(entries[4].opacity, 128);  // cascaded from the panel
    EXPECT_FALSE(entries[4].image.has_value());
    EXPECT_FALSE(entries[5].visible);
    EXPECT_EQ(entries[6].className, "FancyButton");
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(entries[6].visible);  // because its parent is hidden
    // A quarter turn makes the 100 × 50 node 50 wide and 100 high around (320, 512), so its box
    // starts at 320 - 25 = 295 and 512 - 50 = 462. The tolerance absorbs the rounding of the
    // rotation.
    EXPECT_NEAR(entries[1].rect.origin.x, 295, 1e-3);
    EXPECT_NEAR(entries[1].rect.origin.y, 462, 1e-3);
    EXPECT_NEAR(entries[1].rect.size.width, 50, 1e-3);
    EXPECT_NEAR(entries[1].rect.size.height, 100, 1e-3);
}

TEST_F(TreeDumpTest, JsonCarriesTheFieldsAndOnlyTheOptionalOnesThatApply) {
    Node* button = Node::create();
    button->setName("play \"now\"");
    button->setContentSize(Size(10.5f, 20));
    // The arguments are z 5 and tag 12. The label added later keeps the default z, so it comes
    // before the button: index 1 against 2.
    scene_->addChild(button, 5, 12);
    Label* label = Label::createWithSystemFont("Play", "sans", 20);
    scene_->addChild(label);
    // The probe has three answers: true, false, or nothing when it does not know the node. False
    // is written as a field, while nothing leaves the field out, as for the label.
    TreeDump::setInteractiveProbe([button](const Node& node) -> std::optional<bool> {
        return &node == button ? std::optional<bool>(false) : std::nullopt;
    });

    rapidjson::Document document;
    document.Parse(TreeDump::toJson(TreeDump::collect(scene_)).c_str());
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(document.IsArray());
    ASSERT_EQ(document.Size(), 3u);
    const auto& labelJson = document[1];
    EXPECT_STREQ(labelJson["class"].GetString(), "Label");
    EXPECT_STREQ(labelJson["text"].GetString(), "Play");
    EXPECT_FALSE(labelJson.HasMember("interactive"));
    const auto& buttonJson = document[2];
    EXPECT_STREQ(buttonJson["class"].GetString(), "Node");
    // The quotes in the name must be escaped in the text for the parser to give them back.
    EXPECT_STREQ(buttonJson["name"].GetString(), "play \"now\"");
    EXPECT_EQ(buttonJson["tag"].GetInt(), 12);
    EXPECT_EQ(buttonJson["z"].GetInt(), 5);
    EXPECT_TRUE(buttonJson["visible"].GetBool());
    EXPECT_EQ(buttonJson["opacity"].GetInt(), 255);
    EXPECT_FALSE(buttonJson["interactive"].GetBool());
    EXPECT_FALSE(buttonJson.HasMember("text"));
    EXPECT_FALSE(buttonJson.HasMember("image"));
    ASSERT_EQ(buttonJson["rect"].Size(), 4u);
    EXPECT_DOUBLE_EQ(buttonJson["rect"][2].GetDouble(), 10.5);
    EXPECT_EQ(TreeDump::toJson({}), "[]");
}

}  // namespace
}  // namespace engine
