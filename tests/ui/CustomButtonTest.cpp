// The button's press feedback, release contract, child images, labels and layout helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using engine::Vec2;

// A 100 × 50 button placed here covers x 270 to 370 and y 475 to 525. The tests aim their touches
// at this point, so it must stay inside the button at any scale they set.
constexpr Vec2 kCentre{320.0f, 500.0f};

// Shared set-up for the button tests: addButton puts a button into the scene, the driver presses
// it, and the test then reads sprites, labels and scale. The button's callback works on the
// fixture's own fields, so a test steers the outcome through answer_ and counts through releases_.
// GoogleTest builds a new fixture for each test; a loop inside one test has to reset the fields
// itself.
class CustomButtonTest : public UiTest {
protected:
    // Adds a button at kCentre whose callback counts releases and answers `answer_`.
    QelPuzzleCustomButton* addButton(const std::string& normal, const std::string& selected) {
        // The callback captures the fixture and reads answer_ at release time, so a test may
        // change the answer before or after adding the button.
        auto* button = QelPuzzleCustomButton::buttonWithImage(
            normal, selected, kCentre,
            [this](QelPuzzleCustomButton* released) {
                ++releases_;
                // This runs inside each release, so every test that releases a button with this
                // callback also checks the order: interaction goes off first, then the callback
                // runs. A failure here does not abort the callback.
                EXPECT_FALSE(released->getUserInteractionEnable()) << "switched off before the callback";
                return answer_;
            },
            TOUCH_POPUP_OBJECT);
        scene()->addChild(button);
        driver().advanceFrames(1);
        return button;
    }
    // The sprites of a button: parent normal (and selected) first, then child images, in order added.
    static std::vector<engine::Sprite*> sprites(const QelPuzzleCustomButton& button) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : button.getChildren()) {
            // Labels are children of the button too; the cast gives null for them, which keeps the
            // list to sprites.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                found.push_back(sprite);
            }
        }
        return found;
    }
    // The first match in child order wins, so of two sprites with the same image only the earlier
    // is found. The result is nullptr when no direct child shows the image.
    static engine::Sprite* spriteShowing(const QelPuzzleCustomButton& button, const std::string& image) {
        for (engine::Sprite* sprite : sprites(button)) {
            if (sprite->getImageName() == image) {
                return sprite;
            }
        }
        return nullptr;
    }

    // Counts over all buttons made by addButton in one test, not per button.
    int releases_ = 0;
    // True lets the button return to its normal look after a release; false leaves it in the
    // pressed look.
    bool answer_ = true;
};

TEST_F(CustomButtonTest, CreationTakesTheParentImageSizeAndCentresIt) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getUserTouchArea(), engine::Size(100, 50));
    EXPECT_EQ(button->getButtonType(), TOUCH_POPUP_OBJECT);
    EXPECT_TRUE(button->isCascadeOpacityEnabled());
    // The shrinking press is off because a selected image was given; image swap and shrinking are
    // alternatives for the parent image.
    EXPECT_FALSE(button->getParentScaleAnimation());
    engine::Sprite* normal = spriteShowing(*button, kFace);
    engine::Sprite* selected = spriteShowing(*button, kFacePressed);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    // Child positions are in the button's own space, measured from its lower left corner: half of
    // 100 × 50 is (50, 25).
    EXPECT_EQ(normal->getPosition(), Vec2(50, 25));
    // Both sprites exist from creation on, and a press merely changes which one is visible.
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
}

TEST_F(CustomButtonTest, SelectedImageSwapsWhilePressedAndTheScaleStays) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    engine::Sprite* normal = spriteShowing(*button, kFace);
    engine::Sprite* selected = spriteShowing(*button, kFacePressed);

    driver().touchDown(kCentre);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    // The picture change is the whole feedback here; shrinking as well would give 0.9.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    driver().touchUp(kCentre);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    EXPECT_EQ(releases_, 1);
}

TEST_F(CustomButtonTest, WithoutSelectedImageThePressShrinksFromTheBaseScale) {
    struct Case {
        float baseScale;
        float pressedScale;
    };
    // The second case tells a factor from a fixed value: 0.7 × 0.9 = 0.63, while a press that set
    // 0.9 outright would pass only the first case. It also shows that release goes back to the
    // base scale and not to 1.
    for (const Case c : {Case{1.0f, 0.9f}, Case{0.7f, 0.63f}}) {
        SCOPED_TRACE(c.baseScale);
        QelPuzzleCustomButton* button = addButton(kFace, "");
        EXPECT_TRUE(button->getParentScaleAnimation());
        button->setButtonScale(Vec2(c.baseScale, c.baseScale));
        driver().touchDown(kCentre);
        EXPECT_FLOAT_EQ(button->getScaleX(), c.pressedScale);
        EXPECT_FLOAT_EQ(button->getScaleY(), c.pressedScale);
        driver().touchUp(kCentre);
        EXPECT_FLOAT_EQ(button->getScaleX(), c.baseScale);
        // The next round adds its button at the same point, so this one must be gone or both would
        // lie under the touch.
        button->removeFromParent();
    }
}

TEST_F(CustomButtonTest, ReleaseSwitchesTheButtonOffAndTheAnswerDecidesTheLook) {
    struct Case {
        bool answer;
        bool normalAfterRelease;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.answer);
        answer_ = c.answer;
        // The counter belongs to the fixture and would otherwise carry the two releases of the
        // first round into the second.
        releases_ = 0;
        QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
        driver().tap(kCentre);
        EXPECT_EQ(releases_, 1);
        EXPECT_EQ(button->getNormalBtnState(), c.normalAfterRelease);
        // Holds for both answers: the answer picks the look, not whether the button can be pressed
        // again.
        EXPECT_FALSE(button->getUserInteractionEnable());

        driver().tap(kCentre);
        EXPECT_EQ(releases_, 1) << "off until someone switches it on";
        // Switching on again is left to the owner of the button. In the second round the button
        // still has its pressed look at this point, and the tap counts all the same.
        button->setUserInteractionEnable(true);
        driver().tap(kCentre);
        EXPECT_EQ(releases_, 2);
        button->removeFromParent();
    }
}

TEST_F(CustomButtonTest, ButtonMarkedSelectedKeepsItsLookButStillCallsBack) {
    QelPuzzleCustomButton* button = addButton(kFace, "");
    button->setButtonSelected();
    driver().touchDown(kCentre);
    // On an unmarked button the press would turn this state false and, with no selected image,
    // shrink the scale to 0.9.
    EXPECT_TRUE(button->getNormalBtnState());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    driver().touchUp(kCentre);
    EXPECT_EQ(releases_, 1);

    button->setButtonNormal();
    // The release above switched the button off, so clearing the mark alone would not let the next
    // touch through.
    button->setUserInteractionEnable(true);
    driver().touchDown(kCentre);
    EXPECT_FALSE(button->getNormalBtnState());
}

TEST_F(CustomButtonTest, ButtonWithoutCallbackIgnoresTouchesUntilItGetsOne) {
    // Built by hand because addButton would install the counting callback.
    auto* button = QelPuzzleCustomButton::buttonWithImage(kFace, kFacePressed, kCentre, nullptr, TOUCH_POPUP_OBJECT);
    scene()->addChild(button);
    driver().advanceFrames(1);
    // A null callback leaves interaction off, so the press below must not change the look.
    EXPECT_FALSE(button->getUserInteractionEnable());
    driver().touchDown(kCentre);
    EXPECT_TRUE(button->getNormalBtnState());
    driver().touchUp(kCentre);

    int calls = 0;
    // Setting the callback is enough to switch interaction on; the tap that follows has no
    // enabling call before it.
    button->setTarget([&calls](QelPuzzleCustomButton*) {
        ++calls;
        return true;
    });
    driver().tap(kCentre);
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomButtonTest, CallbackMayRemoveTheButtonAndReplaceItsOwnCallback) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    int replacedCalls = 0;
    int calls = 0;
    // The capture is read after both changes: the running callback must survive them.
    button->setTarget([&replacedCalls, &calls](QelPuzzleCustomButton* self) {
        self->setTarget([&replacedCalls](QelPuzzleCustomButton*) {
            ++replacedCalls;
            return true;
        });
        // Leaving the parent may end the button's life, so self is not used after this call, and
        // the checks after the tap go through the scene instead of the button pointer.
        self->removeFromParent();
        ++calls;
        return true;
    });
    driver().tap(kCentre);
    EXPECT_EQ(calls, 1);
    // The replacement is stored for later presses and takes no part in the release that is already
    // running.
    EXPECT_EQ(replacedCalls, 0);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(CustomButtonTest, ChildImagesFollowThePressAndTheirVisibility) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    // Child sets are numbered from 1 in the order added, and the parent image is not counted.
    button->addChildImage(kBadge, kBadgeLit);
    engine::Sprite* badge = spriteShowing(*button, kBadge);
    engine::Sprite* lit = spriteShowing(*button, kBadgeLit);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(lit, nullptr);
    // Labels get order 10, so child images stay beneath them.
    EXPECT_EQ(badge->getLocalZOrder(), 5);
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 50)) << "child images leave the button's size";

    driver().touchDown(kCentre);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(lit->isVisible());
    // Hidden while pressed: neither image shows; shown again while pressed: the lit one.
    button->setChildVisible(1, false);
    EXPECT_FALSE(lit->isVisible());
    EXPECT_FALSE(badge->isVisible());
    button->setChildVisible(1, true);
    EXPECT_TRUE(lit->isVisible());
    // Hiding the set before the release puts the swap back to the test: restoring the normal look
    // must respect the hidden flag instead of simply showing the badge.
    button->setChildVisible(1, false);
    driver().touchUp(kCentre);
    EXPECT_FALSE(badge->isVisible()) << "a hidden set stays hidden in the normal look";
    EXPECT_FALSE(lit->isVisible());
    // The button is in its normal look by now, so showing the set brings back the badge, not the
    // lit image.
    button->setChildVisible(1, true);
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(CustomButtonTest, ChildImageScaleAndPlacementUseTheSetsOwnScale) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    button->addChildImage(std::vector<std::string>{kBadge, kBadge}, std::vector<std::string>{"", kBadgeLit});
    // One such set is enough to turn the shrinking on, even though the parent image has a selected
    // version.
    EXPECT_TRUE(button->getParentScaleAnimation()) << "a child set without a selected image";
    button->setChildImageScale(Vec2(0.5f, 0.25f), 1);
    // The set's scale is included: the badge measures 40 × 40, so (0.5, 0.25) gives 20 × 10. A
    // number with no set behind it gives a zero size.
    EXPECT_EQ(button->getChildImageContentSize(1), engine::Size(20, 10));
    EXPECT_EQ(button->getChildImageContentSize(7), engine::Size::ZERO);
    // The position is a fraction of the button's size, (1, 0) being the lower right corner. The
    // getter answers in the space of the button's parent: (320, 500) + (50, -25) = (370, 475).
    button->setChildPosition(Vec2(1.0f, 0.0f), 2);
    EXPECT_EQ(button->getChildPosition(2), kCentre + Vec2(50, -25));
    EXPECT_EQ(button->getChildPosition(9), Vec2::ZERO);

    driver().touchDown(kCentre);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    driver().touchUp(kCentre);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    const std::vector<engine::Sprite*> all = sprites(*button);
    // Two sprites for the parent, one for the first set and two for the second.
    ASSERT_EQ(all.size(), 5u);
}

TEST_F(CustomButtonTest, AnimatedLabelsShrinkWithTheImageSwapOnly) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    button->addLabel({"Play", "Now"}, {"", ""}, {20, 20}, {0xffffff, 0x102030});
    // Marks the first label alone; the second serves as the control and must keep its scale.
    button->addLabelStateAnimation(1);
    engine::Label* first = button->getChildLabel(1);
    engine::Label* second = button->getChildLabel(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(button->getChildLabel(3), nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 10);
    EXPECT_EQ(first->getPosition(), Vec2(50, 25));
    // The colour number splits into red 0x10, green 0x20 and blue 0x30, and the label is made
    // opaque.
    EXPECT_EQ(second->getTextColor(), engine::Color4B(0x10, 0x20, 0x30, 255));

    driver().touchDown(kCentre);
    // The parent swaps images and stays at scale 1, so the marked label has to shrink by itself to
    // take part in the press.
    EXPECT_FLOAT_EQ(first->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    driver().touchUp(kCentre);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
}

TEST_F(CustomButtonTest, AutoFitScalesOnlyLabelsAtLeastAsWideAsTheRoom) {
    QelPuzzleCustomButton* button = addButton(kBar, "");
    button->addLabelC4B({"W", "A label far too long to fit across this bar"}, {"", ""}, {24, 40},
                        {engine::Color4B::WHITE, engine::Color4B::WHITE});
    engine::Label* shortLabel = button->getChildLabel(1);
    engine::Label* longLabel = button->getChildLabel(2);
    const float longWidth = longLabel->getContentSize().width;
    // Text widths depend on the font, so these two checks secure the premise: one label wider than
    // the room and one narrower.
    ASSERT_GT(longWidth, 290.0f);
    ASSERT_LT(shortLabel->getContentSize().width, 290.0f);

    // With 0 as the width the room is 290, ten less than the bar's 300.
    button->autoFitLabel(1, 0);
    button->autoFitLabel(2, 0);
    EXPECT_FLOAT_EQ(shortLabel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(longLabel->getScale(), 290.0f / longWidth);
    // The fit works from the unscaled width: longWidth / 2 over longWidth is 0.5, whatever scale
    // the earlier fit left.
    button->autoFitLabel(2, longWidth / 2);
    EXPECT_FLOAT_EQ(longLabel->getScale(), 0.5f);
}

// Bar.png has no face of its own: its face is the image inset by a tenth, 240 × 40 on the 300 × 50 bar.
TEST_F(CustomButtonTest, FittingToTheImageShrinksOnlyLabelsThatReachPastItsFace) {
    QelPuzzleCustomButton* button = addButton(kBar, "");
    button->addLabelC4B({"W", "A label far too long to fit across this bar"}, {"", ""}, {24, 40},
                        {engine::Color4B::WHITE, engine::Color4B::WHITE});
    const engine::Size longSize = button->getChildLabel(2)->getContentSize();
    button->fitLabelToImage(1);
    button->fitLabelToImage(2);
    EXPECT_FLOAT_EQ(button->getChildLabel(1)->getScale(), 1.0f);
    // The tighter direction decides. A text of 480 × 50 would get min(0.5, 0.8) = 0.5.
    EXPECT_FLOAT_EQ(button->getChildLabel(2)->getScale(),
                    std::min(240.0f / longSize.width, 40.0f / longSize.height));
}

TEST_F(CustomButtonTest, FittingFollowsTheImageAsDrawnAndNeverEnlarges) {
    QelPuzzleCustomButton* button = addButton(kBar, "");
    button->addLabelC4B({"Two hundred wide"}, {""}, {20}, {engine::Color4B::WHITE});
    engine::Label* label = button->getChildLabel(1);
    // The text fits the full face, so any shrinking below comes from narrowing the image.
    ASSERT_LT(label->getContentSize().width, 240.0f);
    button->setParentImageScale(Vec2(0.5f, 1.0f));
    button->fitLabelToImage(1);
    // Halving the image's width halves the face from 240 to 120; a text 160 wide would end at
    // 0.75.
    EXPECT_FLOAT_EQ(label->getScale(), std::min(1.0f, 120.0f / label->getContentSize().width));
    const float narrowed = label->getScale();
    button->setParentImageScale(Vec2(1.0f, 1.0f));
    button->fitLabelToImage(1);
    // The wider face would allow more, but a fit starts from the current scale as its upper limit.
    EXPECT_FLOAT_EQ(label->getScale(), narrowed);
}

TEST_F(CustomButtonTest, ALabelPlacedOffItsImageIsLeftAsItIs) {
    QelPuzzleCustomButton* button = addButton(kBar, "");
    button->addLabelC4B({"Beside"}, {""}, {20}, {engine::Color4B::WHITE});
    // On the 300 wide bar this puts the label at x = 450, past the right edge. No size fits there,
    // and a computed scale of 0 would make the text vanish, so it keeps its own.
    button->setLabelPosition(Vec2(1.5f, 0.5f), 1);
    button->fitLabelToImage(1);
    // There is no second label; the call must simply do nothing.
    button->fitLabelToImage(2);
    EXPECT_FLOAT_EQ(button->getChildLabel(1)->getScale(), 1.0f);
}

TEST_F(CustomButtonTest, LabelAccessorsReachOnlyExistingLabels) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    button->addLabel({"Go"}, {""}, {20}, {0xffffff});
    // Label positions are fractions of the button: (0, 1) is the upper left corner, (0, 50) on a
    // 100 × 50 face.
    button->setLabelPosition(Vec2(0.0f, 1.0f), 1);
    button->updateLabelString(1, "Stop");
    button->setLabelScale(1, 2.0f);
    engine::Label* label = button->getChildLabel(1);
    EXPECT_EQ(label->getPosition(), Vec2(0, 50));
    EXPECT_EQ(label->getString(), "Stop");
    EXPECT_EQ(button->getLabelRect(1), label->getBoundingBox());

    // Number 4 has no label. These three calls have no result to compare; the test passes them if
    // they return without touching a missing label.
    button->updateLabelString(4, "ignored");
    button->setLabelVisible(4, false);
    button->addLabelStateAnimation(4);
    EXPECT_EQ(button->getLabelRect(4), engine::Rect::ZERO);
}

TEST_F(CustomButtonTest, UnequalLabelListsAreCutToTheShortestAndLogged) {
    QelPuzzleCustomButton* button = addButton(kFace, kFacePressed);
    // The second list has one entry, so one label is made and the surplus entries of the others
    // are dropped.
    button->addLabel({"One", "Two"}, {""}, {20, 20}, {0xffffff, 0xffffff});
    EXPECT_NE(button->getChildLabel(1), nullptr);
    EXPECT_EQ(button->getChildLabel(2), nullptr);
}

TEST_F(CustomButtonTest, ChangingTheParentImageCanAddASelectedFace) {
    QelPuzzleCustomButton* button = addButton(kBadge, "");
    // Set before the change on purpose: the new selected sprite must take over the scale of 2 and
    // the position, or the face would jump when pressed.
    button->setParentImageScale(Vec2(2.0f, 2.0f));
    button->changeParentButtonImage(kFace, kFacePressed);
    engine::Sprite* normal = spriteShowing(*button, kFace);
    engine::Sprite* selected = spriteShowing(*button, kFacePressed);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FLOAT_EQ(selected->getScale(), 2.0f);
    EXPECT_EQ(selected->getPosition(), normal->getPosition());

    driver().touchDown(kCentre);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

}  // namespace
