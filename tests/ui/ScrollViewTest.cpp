// The scroll view under real touches: start threshold, drag, rubber band, deceleration, spring-back,
// animated offsets, pinch, the mouse wheel, delegate notifications, buttons inside the list, clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "UiTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/render/CommandList.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleScrollView.h"
#include "src/ui/QelPuzzleScrollViewDelegate.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// What the view told its delegate, one word a notification.
class Recorder final : public QelPuzzleScrollViewDelegate {
public:
    void QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView*) override { events.emplace_back("start"); }
    void QelPuzzleScrollViewDidScroll(QelPuzzleScrollView*) override { events.emplace_back("scroll"); }
    void QelPuzzleScrollViewDidTouchEnd(QelPuzzleScrollView*) override { events.emplace_back("end"); }
    // The flag becomes two words: "pause" when true, for a halt within a longer movement or after
    // a tap, and "stop" when false. The expected lists below depend on the difference: eight
    // animated frames say pause and the ninth says stop.
    void QelPuzzleScrollViewDidScrollStopped(bool intermediate, QelPuzzleScrollView*) override {
        events.emplace_back(intermediate ? "pause" : "stop");
    }
    void QelPuzzleScrollViewDidZoom(QelPuzzleScrollView*) override { events.emplace_back("zoom"); }

    // The events since the last call, then forgets them.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    // Public so that a test can look at the last word without clearing the list; elsewhere take()
    // empties it just before the action under test, which keeps set-up notices out of the
    // comparison.
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// The view is a 400 × 400 window with its bottom-left corner at (120, 300).
constexpr Vec2 kViewOrigin{120.0f, 300.0f};
constexpr Vec2 kViewCentre{320.0f, 500.0f};

class ScrollViewTest : public UiTest {
protected:
    // A vertical list of `contentHeight` shown at `offsetY`.
    QelPuzzleScrollView* addList(float contentHeight, float offsetY) {
        view_ = QelPuzzleScrollView::create(Size(400, 400));
        view_->setDirection(QelPuzzleScrollView::DIRECTION_VERTICAL);
        view_->setContentSize(Size(400, contentHeight));
        view_->setPosition(kViewOrigin);
        scene()->addChild(view_);
        view_->setContentOffset(Vec2(0, offsetY));
        // Attached after the offset is set, because a direct offset reports a scroll and a stop
        // that would otherwise sit in the record before the test begins.
        view_->setDelegate(&recorder_);
        driver().advanceFrames(1);
        return view_;
    }
    float offsetY() const { return view_->getContentOffset().y; }
    // Down at the centre, then past the threshold: the drag has started and the content not moved.
    void startDrag() {
        driver().touchDown(kViewCentre);
        // Ten points clears the 7-point threshold of the 160 dpi case below but not the 14 points
        // of the 320 dpi one in the small frame, so a test that raises the density has to drag by
        // hand. Later moves are counted from here.
        finger_ = kViewCentre + Vec2(0, 10);
        driver().touchMove(finger_);
    }
    void moveBy(float dy) {
        finger_ += Vec2(0, dy);
        driver().touchMove(finger_);
    }
    void lift() { driver().touchUp(finger_); }
    // The content's movement in each frame until it stops moving (at most `limit` frames).
    std::vector<float> framesUntilRest(int limit) {
        std::vector<float> moves;
        for (int i = 0; i < limit; ++i) {
            const float before = offsetY();
            driver().advanceFrames(1);
            // The comparison is exact: a frame that changes nothing ends the list and is not
            // stored, so a view already at rest gives an empty one.
            if (offsetY() == before) {
                break;
            }
            moves.push_back(offsetY() - before);
        }
        return moves;
    }

    QelPuzzleScrollView* view_ = nullptr;
    Recorder recorder_;
    Vec2 finger_;
};

TEST_F(ScrollViewTest, SmallMoveAndLiftIsATap) {
    addList(1000, -600);
    recorder_.take();
    driver().touchDown(kViewCentre);
    driver().touchMove(kViewCentre + Vec2(0, 3));
    driver().touchUp(kViewCentre + Vec2(0, 3));
    driver().advanceFrames(3);
    // Three points stay below the start threshold, so there is no start, scroll or end; lifting
    // reports one intermediate stop.
    EXPECT_EQ(recorder_.take(), (Events{"pause"}));
    EXPECT_FLOAT_EQ(offsetY(), -600.0f);
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, StartThresholdIsAPhysicalDistance) {
    struct Case {
        Size frame;
        float dpi;
        float thresholdPoints;
    };
    // At 320 dpi the same length covers twice the pixels, so 7 points become 14. In a frame twice
    // as large a point covers twice as many pixels, which brings 14 back to 7.
    const Case cases[] = {
        {{640, 1024}, 160.0f, 7.0f},
        {{640, 1024}, 320.0f, 14.0f},
        {{1280, 2048}, 320.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        setFrameSize(c.frame);
        engine::Application::getInstance().setScreenDpi(c.dpi);
        addList(1000, -600);
        recorder_.take();

        driver().touchDown(kViewCentre);
        driver().touchMove(kViewCentre + Vec2(0, c.thresholdPoints - 0.5f));
        EXPECT_TRUE(recorder_.take().empty());
        EXPECT_FALSE(view_->isTouchMoved());
        // Measured from touch-down: the short move above did not move the reference point.
        driver().touchMove(kViewCentre + Vec2(0, c.thresholdPoints + 0.5f));
        EXPECT_EQ(recorder_.take(), (Events{"start", "scroll", "stop"}));
        EXPECT_FLOAT_EQ(offsetY(), -600.0f) << "the first movement past the threshold only starts the drag";
        driver().touchMove(kViewCentre + Vec2(0, c.thresholdPoints + 10.5f));
        EXPECT_NEAR(offsetY(), -590.0f, 1e-3f);
        EXPECT_EQ(recorder_.take(), (Events{"scroll", "stop"}));

        driver().touchCancel();
        view_->removeFromParent();
    }
}

TEST_F(ScrollViewTest, DragFollowsTheFingerOnlyAlongTheScrollingAxis) {
    addList(1000, -600);
    startDrag();
    finger_ += Vec2(25, 30);
    driver().touchMove(finger_);
    // The 25 points across are dropped from the offset and from the reported distance alike; 30
    // along the list give -600 + 30 = -570.
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -570));
    EXPECT_EQ(view_->getScrollDistance(), Vec2(0, 30));
}

TEST_F(ScrollViewTest, BeyondTheEndTheContentMovesAtAThirdOfTheFingerAndSpringsBack) {
    addList(1000, 0);
    startDrag();
    moveBy(20);
    EXPECT_FLOAT_EQ(offsetY(), 20.0f) << "the step that leaves the range is not damped";
    // The range of this list is -600 to 0, so the first 20 points started inside it. From now on
    // 20 points of finger move the content 7, a ratio of 0.35: 20, 27, 34.
    moveBy(20);
    EXPECT_FLOAT_EQ(offsetY(), 27.0f);
    moveBy(20);
    EXPECT_FLOAT_EQ(offsetY(), 34.0f);
    // A last move of no length leaves no speed behind, so the release goes to the spring-back
    // without a coast before it.
    moveBy(0);
    lift();
    recorder_.take();

    // The first frame finds no speed and starts the 0.15 s spring-back.
    driver().advanceFrames(1);
    EXPECT_FLOAT_EQ(offsetY(), 34.0f);
    driver().advanceFrames(4);
    EXPECT_GT(offsetY(), 0.0f);
    EXPECT_LT(offsetY(), 34.0f);
    // 0.15 s is nine frames at 60 a second: four have passed, and the remaining 0.083 s are the
    // other five.
    driver().advanceSeconds(0.15 - 4.0 / 60.0);
    EXPECT_FLOAT_EQ(offsetY(), 0.0f);
    const Events events = recorder_.take();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ((Events{events.end() - 2, events.end()}), (Events{"scroll", "stop"}));
    EXPECT_FALSE(view_->isScheduled(QelPuzzleScrollView::kAnimatedScrollKey));
}

TEST_F(ScrollViewTest, ReleasedListCoastsAtNinetyFivePercentAFrame) {
    // A tall list keeps the ends out of the way: from -2880 the coast covers about 780 points and
    // rests near -2100, well short of 0.
    addList(5000, -3000);
    startDrag();
    moveBy(40);
    moveBy(40);
    moveBy(40);
    lift();
    EXPECT_FLOAT_EQ(offsetY(), -2880.0f);
    EXPECT_EQ(recorder_.events.back(), "end");
    recorder_.take();

    const std::vector<float> moves = framesUntilRest(200);
    // Counting from 0, frame n moves 40 × 0.95^n points: frame 71 still moves about 1.05, and the
    // next would move 0.996, which is within the limit of one, so 72 frames move.
    ASSERT_EQ(moves.size(), 72u) << "until the movement is at most one point a frame";
    float expected = 40.0f;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_NEAR(moves[i], expected, 2e-3f) << "frame " << i;
        expected *= 0.95f;
    }
    EXPECT_FALSE(view_->isScheduled(QelPuzzleScrollView::kDecelerationKey));
    // Each frame reports a move and a stop; the last one stops once more.
    const Events events = recorder_.take();
    EXPECT_EQ(events.size(), 72u * 2 + 1);
    EXPECT_EQ((Events{events.begin(), events.begin() + 2}), (Events{"scroll", "stop"}));
    EXPECT_EQ((Events{events.end() - 3, events.end()}), (Events{"scroll", "stop", "stop"}));
}

// After three steps of 40 the list stands at -480 and the coast has about 780 points in it, enough
// to reach 300. The bounce bound therefore ends it, not the fading speed.
TEST_F(ScrollViewTest, CoastingStopsAtTheBounceBoundAndSpringsBack) {
    addList(1000, -600);
    startDrag();
    moveBy(40);
    moveBy(40);
    moveBy(40);
    lift();

    float highest = offsetY();
    for (int i = 0; i < 60; ++i) {
        driver().advanceFrames(1);
        highest = std::max(highest, offsetY());
    }
    // The bounce region reaches 0.2 of the view (80 points) past the end; the coast stops there.
    EXPECT_GE(highest, 80.0f);
    // A coasting frame moves at most 40 points, so the bound may be passed by less than one such
    // step.
    EXPECT_LT(highest, 80.0f + 40.0f);
    EXPECT_FLOAT_EQ(offsetY(), 0.0f);
}

TEST_F(ScrollViewTest, NewFingerStopsTheCoast) {
    addList(5000, -3000);
    startDrag();
    moveBy(40);
    lift();
    driver().advanceFrames(3);
    driver().touchDown(kViewCentre);
    recorder_.take();
    const float before = offsetY();
    driver().advanceFrames(3);
    EXPECT_FLOAT_EQ(offsetY(), before);
    // The record was emptied after the finger came down, so this stop comes from the frames that
    // follow: the coast ends in them with a single stop and no scroll.
    EXPECT_EQ(recorder_.take(), (Events{"stop"}));
}

// Wheel turns that reach the scene, behind the view: the ones the view did not take.
class WheelBehind {
public:
    explicit WheelBehind(engine::Scene* scene) {
        auto* listener = engine::EventListenerMouse::create();
        // The listener belongs to the scene, which lies behind the view, so it hears a turn after
        // the view has passed it on. It writes to this object, which has to outlive the turns a
        // test sends.
        listener->onMouseScroll = [this](engine::EventMouse*) { ++heard; };
        engine::Director::getInstance()->getEventDispatcher()->addListener(listener, scene);
    }
    int heard = 0;
};

TEST_F(ScrollViewTest, WheelMovesTheListSixtyPointsANotchUpToItsEndsWithoutBouncing) {
    addList(1000, -600);  // the top of the list is shown; the range is [-600, 0]
    WheelBehind behind(scene());
    recorder_.take();
    // Turns build on one another, 60 points a notch: -600 + 60 = -540, then + 150 = -390. Ten
    // notches would give 210 and end at 0; from there the list goes to -90, and -100 notches would
    // give -6090 and end at -600.
    const struct {
        float notches;
        float offsetY;
    } turns[] = {
        {1.0f, -540.0f},   // scrolling down moves the content up
        {2.5f, -390.0f},   // a smooth wheel's fraction of a notch
        {10.0f, 0.0f},     // stops at the bottom end
        {1.0f, 0.0f},
        {-1.5f, -90.0f},
        {-100.0f, -600.0f},  // and at the top end
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.notches);
        driver().mouseScroll(kViewCentre, turn.notches);
        EXPECT_FLOAT_EQ(offsetY(), turn.offsetY);
        EXPECT_EQ(recorder_.take(), (Events{"scroll", "stop"})) << "told as a direct offset, so the menus re-enable";
    }
    driver().advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(offsetY(), -600.0f) << "nothing springs back";
    // The fourth turn moves nothing, as the list is already at 0, yet it is reported and taken
    // like the others; nothing is passed on at an end.
    EXPECT_EQ(behind.heard, 0) << "the view takes the turns it uses";
}

TEST_F(ScrollViewTest, WheelIsLeftAloneOutsideTheWindowAndWhileTheListCannotScroll) {
    addList(1000, -300);
    WheelBehind behind(scene());
    engine::Node* panel = engine::Node::create();
    scene()->addChild(panel);
    // Holds the view during the change of parent, when no node owns it. The panel gives the
    // "parent hidden" case something to hide without touching the view's own flag.
    engine::RefPtr<QelPuzzleScrollView> keep(view_);
    view_->removeFromParentAndCleanup(false);
    panel->addChild(view_);
    Vec2 pointer = kViewCentre;
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    } cases[] = {
        {"pointer outside", [&] { pointer = kViewOrigin - Vec2(1, 1); }, [&] { pointer = kViewCentre; }},
        {"touch off", [&] { view_->setTouchEnabled(false); }, [&] { view_->setTouchEnabled(true); }},
        {"game paused", [&] { game()->setGamePaused(true); }, [&] { game()->setGamePaused(false); }},
        {"parent hidden", [&] { panel->setVisible(false); }, [&] { panel->setVisible(true); }},
        {"finger held", [&] { driver().touchDown(kViewCentre); }, [&] { driver().touchUp(kViewCentre); }},
        {"horizontal list", [&] { view_->setDirection(QelPuzzleScrollView::DIRECTION_HORIZONTAL); },
         [&] { view_->setDirection(QelPuzzleScrollView::DIRECTION_VERTICAL); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        recorder_.take();
        const int heardBefore = behind.heard;
        driver().mouseScroll(pointer, 1.0f);
        EXPECT_FLOAT_EQ(offsetY(), -300.0f);
        EXPECT_TRUE(recorder_.take().empty());
        EXPECT_EQ(behind.heard, heardBefore + 1) << "passed on to what lies behind";
        c.undo();
        recorder_.take();
        driver().mouseScroll(pointer, 1.0f);
        EXPECT_FLOAT_EQ(offsetY(), -240.0f) << "the same turn scrolls once the reason is gone";
        // Back to -300 for the next case; the notices of this offset are dropped by the take()
        // after the next change.
        view_->setContentOffset(Vec2(0, -300));
    }
}

TEST_F(ScrollViewTest, WheelEndsACoastAndTheListStaysWhereTheWheelPutIt) {
    addList(5000, -3000);
    startDrag();
    moveBy(40);
    lift();
    driver().advanceFrames(3);
    // Without a coast still running, the wheel would have nothing to end and the checks below
    // would prove nothing.
    ASSERT_TRUE(view_->isScheduled(QelPuzzleScrollView::kDecelerationKey));
    const float coasted = offsetY();
    driver().mouseScroll(kViewCentre, -2.0f);
    EXPECT_FLOAT_EQ(offsetY(), coasted - 120.0f);
    driver().advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(offsetY(), coasted - 120.0f);
}

// A delegate that takes the view away when a drag starts, or at the first stop it hears.
class RemovesOnNotice final : public QelPuzzleScrollViewDelegate {
public:
    explicit RemovesOnNotice(bool onStart) : onStart_(onStart) {}
    void QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView* view) override {
        if (onStart_) {
            view->removeFromParent();
        }
    }
    void QelPuzzleScrollViewDidScrollStopped(bool, QelPuzzleScrollView* view) override {
        // The view is taken out once: a stop can arrive when it has no parent any more.
        if (!onStart_ && view->getParent() != nullptr) {
            view->removeFromParent();
        }
    }

private:
    bool onStart_;
};

// The first round removes the view inside a touch event, the second inside an animation frame,
// where the first intermediate stop is enough because the flag is ignored.
TEST_F(ScrollViewTest, DelegateMayRemoveTheViewFromANotification) {
    for (const bool onStart : {true, false}) {
        SCOPED_TRACE(onStart);
        RemovesOnNotice remover(onStart);
        addList(5000, -3000);
        view_->setDelegate(&remover);
        if (onStart) {
            startDrag();
        } else {
            view_->setContentOffset(Vec2(0, -2000), true);
            driver().advanceFrames(2);
        }
        // The view may be gone by now, so the scene is asked and view_ is left alone until addList
        // replaces it.
        EXPECT_EQ(scene()->getChildrenCount(), 0u);
        driver().touchCancel();
        // Events and frames after the removal must pass without the view: the cancel ends the
        // finger that began the drag, and the frames give a leftover schedule its chance to run.
        driver().advanceFrames(20);
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEachFrameAndRestsAfterAFifteenthOfASecond) {
    addList(1000, -600);
    recorder_.take();
    view_->setContentOffset(Vec2(0, -300), true);
    driver().advanceFrames(8);
    EXPECT_GT(offsetY(), -600.0f);
    EXPECT_LT(offsetY(), -300.0f);
    Events expected;
    // The 0.15 s of movement are nine frames at 60 a second: eight on the way, with an
    // intermediate stop in each, and a ninth that arrives and reports the final one.
    for (int i = 0; i < 8; ++i) {
        expected.insert(expected.end(), {"scroll", "pause"});
    }
    EXPECT_EQ(recorder_.take(), expected);
    driver().advanceFrames(1);
    EXPECT_FLOAT_EQ(offsetY(), -300.0f);
    EXPECT_EQ(recorder_.take(), (Events{"scroll", "stop"}));
    driver().advanceFrames(2);
    EXPECT_TRUE(recorder_.take().empty());
}

TEST_F(ScrollViewTest, DirectOffsetIsReportedAndClampedOnlyWhenNotBounceable) {
    addList(1000, -600);
    recorder_.take();
    view_->setContentOffset(Vec2(0, 50));
    EXPECT_EQ(recorder_.take(), (Events{"scroll", "stop"}));
    EXPECT_FLOAT_EQ(offsetY(), 50.0f);
    view_->setBounceable(false);
    // Now both axes are clamped: on x the content is as wide as the window, so 30 becomes 0, and
    // on y 50 becomes 0. Below, -900 becomes -600.
    view_->setContentOffset(Vec2(30, 50));
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    view_->setContentOffset(Vec2(0, -900));
    EXPECT_FLOAT_EQ(offsetY(), -600.0f);
}

TEST_F(ScrollViewTest, PinchIsReportedButTheScaleStaysOne) {
    addList(1000, -600);
    view_->setDirection(QelPuzzleScrollView::DIRECTION_BOTH);
    recorder_.take();
    driver().touchDown(kViewCentre - Vec2(50, 0), 0);
    driver().touchDown(kViewCentre + Vec2(50, 0), 1);
    EXPECT_FALSE(view_->isDragging());
    // The fingers go from 100 to 200 points apart, which would double a scale that followed them.
    driver().touchMove(kViewCentre + Vec2(150, 0), 1);
    EXPECT_FLOAT_EQ(view_->getZoomScale(), 1.0f);
    EXPECT_EQ(recorder_.take(), (Events{"zoom", "scroll", "stop"}));
    // Three fingers are held at most; with three neither pinch nor drag applies.
    driver().touchDown(kViewCentre, 2);
    driver().touchDown(kViewCentre + Vec2(0, 50), 3);
    EXPECT_EQ(view_->getHeldTouchCount(), 3u);
    const Vec2 offset = view_->getContentOffset();
    driver().touchMove(kViewCentre + Vec2(0, 100), 2);
    EXPECT_EQ(view_->getContentOffset(), offset);
    EXPECT_TRUE(recorder_.take().empty());
}

TEST_F(ScrollViewTest, FingersOutsideTheWindowOrUnderAHiddenParentAreRefused) {
    addList(1000, -600);
    driver().touchDown(kViewOrigin - Vec2(1, 1));
    EXPECT_EQ(view_->getHeldTouchCount(), 0u);
    driver().touchCancel();

    // The dispatcher already skips hidden owners; the view refuses on its own as well.
    engine::Node* panel = engine::Node::create();
    scene()->addChild(panel);
    engine::RefPtr<QelPuzzleScrollView> keep(view_);
    view_->removeFromParentAndCleanup(false);
    panel->addChild(view_);
    auto* finger = new engine::Touch(7, kViewCentre);
    finger->autorelease();
    panel->setVisible(false);
    // Called directly, since through the dispatcher the view would not be asked at all while the
    // panel is hidden.
    EXPECT_FALSE(view_->onTouchBegan(finger, nullptr));
    panel->setVisible(true);
    EXPECT_TRUE(view_->onTouchBegan(finger, nullptr));
    view_->onTouchCancelled(finger, nullptr);
    EXPECT_EQ(view_->getHeldTouchCount(), 0u);
}

TEST_F(ScrollViewTest, DisablingTouchMidDragForgetsTheDrag) {
    addList(1000, -600);
    startDrag();
    moveBy(20);
    view_->setTouchEnabled(false);
    EXPECT_FALSE(view_->isDragging());
    EXPECT_FALSE(view_->isTouchMoved());
    EXPECT_FALSE(view_->isTouchEnabled());
    moveBy(20);
    // This is -600 + 20 from before the switch; the 20 points after it went nowhere because the
    // view had let the finger go.
    EXPECT_FLOAT_EQ(offsetY(), -580.0f);
    lift();

    view_->setTouchEnabled(true);
    recorder_.take();
    driver().touchDown(kViewCentre);
    driver().touchMove(kViewCentre + Vec2(0, 3));
    EXPECT_FALSE(view_->isTouchMoved()) << "a fresh touch starts below the threshold again";
    EXPECT_TRUE(recorder_.take().empty());
}

// The menus' rule: a list that starts to move switches its buttons off, which takes the finger away
// from the button it landed on.
class SwitchesButtonsOff final : public QelPuzzleScrollViewDelegate {
public:
    // Keeps a reference to the test's own pointer, not a copy, so that variable must outlive this
    // object.
    explicit SwitchesButtonsOff(QelPuzzleCustomButton*& button) : button_(button) {}
    void QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView*) override {
        button_->setUserInteractionEnable(false);
        // Switching interaction off drops the finger and frees the guard but leaves the pressed
        // look, which has to be reset here.
        button_->changeBtnToNormalState();
    }
    // Each drag step also reports a stop: only a stop without a finger down means rest.
    void QelPuzzleScrollViewDidScrollStopped(bool intermediate, QelPuzzleScrollView* view) override {
        if (!intermediate && !view->isDragging()) {
            button_->setUserInteractionEnable(true);
        }
    }

private:
    QelPuzzleCustomButton*& button_;
};

TEST_F(ScrollViewTest, DragThatStartsOnAButtonTakesTheFingerFromIt) {
    addList(1000, -600);
    int releases = 0;
    QelPuzzleCustomButton* button = QelPuzzleCustomButton::buttonWithImage(
        kFace, kFacePressed, Vec2(200, 800),
        [&releases](QelPuzzleCustomButton*) {
            ++releases;
            return true;
        },
        TOUCH_SCREEN_OBJECT);
    view_->addChild(button);
    SwitchesButtonsOff menu(button);
    view_->setDelegate(&menu);
    driver().advanceFrames(1);
    // The button sits at (200, 800) of the content shown from −600: world (320, 500).
    ASSERT_EQ(button->getParent(), view_->getContainer());

    startDrag();
    EXPECT_FALSE(button->getUserInteractionEnable());
    EXPECT_TRUE(button->getNormalBtnState());
    EXPECT_FALSE(game()->getButtonSingleTouch());
    moveBy(5);
    lift();
    EXPECT_EQ(releases, 0);

    // Released at 5 points a frame, the list needs 32 frames to fall below one point a frame, so
    // two seconds leave ample time to rest.
    driver().advanceSeconds(2.0);
    EXPECT_TRUE(button->getUserInteractionEnable()) << "switched on again when the list came to rest";
    // The drag and the coast have carried the button about 86 points up, out of reach of the place
    // where it was pressed, so its position is asked again.
    const Vec2 onScreen = button->convertToWorldSpaceAR(Vec2::ZERO);
    driver().tap(onScreen);
    EXPECT_EQ(releases, 1) << "a tap on the resting list reaches the button";
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerWithTheirTagsAndNames) {
    addList(1000, -600);
    engine::Node* tagged = engine::Node::create();
    engine::Node* named = engine::Node::create();
    view_->addChild(tagged, 3, 42);
    view_->addChild(named, 4, std::string("row"));
    engine::Node* container = view_->getContainer();
    EXPECT_EQ(container->getChildByTag(42), tagged);
    EXPECT_EQ(container->getChildByName("row"), named);
    // The container is the view's one child; the nodes added through the view are counted there.
    EXPECT_EQ(view_->getChildrenCount(), 1u);
    view_->removeChild(tagged);
    EXPECT_EQ(container->getChildByTag(42), nullptr);

    view_->removeAllChildren();
    EXPECT_EQ(view_->getChildrenCount(), 0u);
    EXPECT_EQ(container->getChildrenCount(), 0u);

    auto* replacement = engine::Layer::create();
    view_->setContainer(replacement);
    EXPECT_EQ(view_->getContainer(), replacement);
    EXPECT_EQ(replacement->getParent(), view_);
    // With its anchor at the corner and honoured, the container's position is the corner of the
    // content, which is what the offset measures.
    EXPECT_EQ(replacement->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(replacement->isIgnoreAnchorPointForPosition());
    // Named with its class because the view's own setContentSize sizes the content, while the Node
    // base keeps the size of the window.
    EXPECT_EQ(view_->Node::getContentSize(), Size(400, 400));
}

TEST_F(ScrollViewTest, WindowGeometryInTheWorld) {
    addList(1000, -600);
    EXPECT_EQ(view_->getViewRect(), Rect(120, 300, 400, 400));
    EXPECT_EQ(game()->getWorldRect(view_), Rect(120, 300, 400, 400)) << "measured by its window, not its content";
    // The bounce region reaches a fifth of the window past either end of the 400 × 1000 content.
    EXPECT_EQ(view_->getMaxInset(), Vec2(80, 80));
    // Offsets range over 0 on x and -600 to 0 on y; 80 points more at each end give -80 and 80,
    // -680 and 80.
    EXPECT_EQ(view_->getMinInset(), Vec2(-80, -680));

    engine::Node* holder = engine::Node::create();
    holder->setScale(0.5f);
    scene()->addChild(holder);
    QelPuzzleScrollView* small = QelPuzzleScrollView::create(Size(100, 100));
    small->setPosition(40, 20);
    small->setScaleX(-1.0f);
    holder->addChild(small);
    // Mirrored on x: the window reaches to the left of its origin.
    const Vec2 origin = small->convertToWorldSpace(Vec2::ZERO);
    // 100 points at half scale are 50, and the corner is moved left by that much so that the width
    // stays positive.
    EXPECT_EQ(small->getViewRect(), Rect(origin.x - 50, origin.y, 50, 50));
}

TEST_F(ScrollViewTest, NodeVisibilityUsesThePartOfTheContentShown) {
    addList(1000, -600);
    engine::Node* top = engine::Node::create();
    top->setContentSize(Size(50, 50));
    top->setPosition(10, 900);
    engine::Node* bottom = engine::Node::create();
    bottom->setContentSize(Size(50, 50));
    bottom->setPosition(10, 100);
    view_->addChild(top);
    view_->addChild(bottom);
    // Offset -600 shows content from 600 to 1000, which holds 900 to 950; offset 0 shows 0 to 400,
    // which holds 100 to 150.
    EXPECT_TRUE(view_->isNodeVisible(top));
    EXPECT_FALSE(view_->isNodeVisible(bottom));
    view_->setContentOffset(Vec2(0, 0));
    EXPECT_FALSE(view_->isNodeVisible(top));
    EXPECT_TRUE(view_->isNodeVisible(bottom));
}

// --- clipping --------------------------------------------------------------------------------------

// The kinds of the last frame's commands, with the clip of each scissor push.
struct Recorded {
    std::vector<char> kinds;  // '[' push, ']' pop, 's' solid quad, 'o' anything else
    std::vector<Rect> pushes;
};

Recorded lastFrame() {
    Recorded recorded;
    for (const engine::DrawCommand& command : engine::Director::getInstance()->getCommandList()) {
        if (const auto* push = std::get_if<engine::ScissorPushCommand>(&command)) {
            recorded.kinds.push_back('[');
            recorded.pushes.push_back(push->rect);
        } else if (std::holds_alternative<engine::ScissorPopCommand>(command)) {
            recorded.kinds.push_back(']');
        } else if (std::holds_alternative<engine::SolidQuadCommand>(command)) {
            recorded.kinds.push_back('s');
        } else {
            // An unexpected command is kept as 'o', so it spoils the comparison in a test instead
            // of passing unseen.
            recorded.kinds.push_back('o');
        }
    }
    return recorded;
}

TEST_F(ScrollViewTest, ContentIsDrawnInsideTheWindowClip) {
    addList(1000, -600);
    view_->addChild(engine::LayerColor::create(engine::Color4B::WHITE, 400, 1000));
    driver().advanceFrames(1);
    Recorded frame = lastFrame();
    // The push comes before the quad and the pop after it, so the clip covers the content and
    // nothing drawn later.
    EXPECT_EQ(frame.kinds, (std::vector<char>{'[', 's', ']'}));
    ASSERT_EQ(frame.pushes.size(), 1u);
    EXPECT_EQ(frame.pushes[0], Rect(120, 300, 400, 400));

    view_->setClippingToBounds(false);
    driver().advanceFrames(1);
    EXPECT_EQ(lastFrame().kinds, (std::vector<char>{'s'}));
}

TEST_F(ScrollViewTest, WindowClipMeetsAClipAlreadyInForce) {
    struct Case {
        Rect outer;
        Rect expected;
    };
    // Across, 0 to 320 and 120 to 520 share 120 to 320, a width of 200; up, 300 to 700 lies inside
    // 0 to 1024.
    const Case cases[] = {
        {Rect(0, 0, 320, 1024), Rect(120, 300, 200, 400)},
        // No overlap: the outer clip stays as it is.
        {Rect(0, 0, 100, 100), Rect(0, 0, 100, 100)},
    };
    for (const Case& c : cases) {
        auto* clip = engine::ClippingRectangleNode::create(c.outer);
        scene()->addChild(clip);
        auto* view = QelPuzzleScrollView::create(Size(400, 400));
        view->setPosition(kViewOrigin);
        clip->addChild(view);
        view->addChild(engine::LayerColor::create(engine::Color4B::WHITE, 400, 400));
        driver().advanceFrames(1);
        const Recorded frame = lastFrame();
        // The view pushes its own clip even without an overlap, so pushes and pops stay paired.
        EXPECT_EQ(frame.kinds, (std::vector<char>{'[', '[', 's', ']', ']'}));
        ASSERT_EQ(frame.pushes.size(), 2u);
        EXPECT_EQ(frame.pushes[1], c.expected);
        clip->removeFromParent();
    }
}

}  // namespace
