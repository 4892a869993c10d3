// The scroll-to-node script command: real drags until the node is inside the window, and its errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "UiTestFixture.h"
#include "engine/driver/ScriptRunner.h"
#include "src/base/QelPuzzleLayoutMath.h"
#include "src/scripting/QelPuzzleScrollScriptCommands.h"
#include "src/ui/QelPuzzleScrollView.h"
#include "src/ui/QelPuzzleScrollViewDelegate.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Counts the scrolls the view reports as started. Setting the offset directly in SetUp() does not
// add to it, so a script that needs no drag leaves the count at 0.
class CountsDrags final : public QelPuzzleScrollViewDelegate {
public:
    void QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView*) override { ++drags; }
    void QelPuzzleScrollViewDidScrollStopped(bool, QelPuzzleScrollView*) override {}
    int drags = 0;
};

class ScrollScriptCommandTest : public UiTest {
protected:
    // A 400 × 400 window at (120, 300) over a list of 40 rows of 100 points, "row0" at the bottom,
    // shown from the top (row39); one oversized node "banner" and one node outside any list.
    void SetUp() override {
        // Runs first, because the lines below use the base fixture's scene() and driver().
        UiTest::SetUp();
        view_ = QelPuzzleScrollView::create(Size(400, 400));
        // Virtual dispatch reaches a derived fixture's override here because SetUp() runs after
        // construction; from the constructor it would not.
        view_->setDirection(directionUnderTest());
        view_->setContentSize(Size(400, 4000));
        view_->setPosition(120, 300);
        view_->setDelegate(&drags_);
        for (int row = 0; row < 40; ++row) {
            engine::Node* node = engine::Node::create();
            node->setContentSize(Size(380, 90));
            // Row n spans 100n + 5 to 100n + 95, so row3 lies at 305 to 395 and row39 ends at
            // 3995, just under the content's top at 4000.
            node->setPosition(10, 100.0f * static_cast<float>(row) + 5);
            node->setName("row" + std::to_string(row));
            view_->addChild(node);
        }
        engine::Node* banner = engine::Node::create();
        // At 500 points the banner is taller than the 400-point window, so no offset can bring all
        // of it inside.
        banner->setContentSize(Size(380, 500));
        banner->setPosition(10, 1500);
        banner->setName("banner");
        view_->addChild(banner);
        engine::Node* outside = engine::Node::create();
        outside->setContentSize(Size(10, 10));
        outside->setName("loose");
        scene()->addChild(outside);
        scene()->addChild(view_);
        view_->setContentOffset(view_->minContainerOffset());
        driver().advanceFrames(1);
    }
    virtual QelPuzzleScrollView::Direction directionUnderTest() const { return QelPuzzleScrollView::DIRECTION_VERTICAL; }

    int run(const std::string& script) {
        // Each call gets a new runner, but the view, the drag count and the two streams live on,
        // so a second run starts from where the first left the list.
        engine::ScriptRunner runner(driver(), out_, err_);
        QelPuzzleScrollScriptCommands::registerCommands(runner);
        std::istringstream in(script);
        return runner.run(in, "test.script");
    }
    bool shown(const std::string& name) const {
        // Looks among the container's direct children, so the name must be one that SetUp() added
        // to the view.
        const engine::Node* node = view_->getContainer()->getChildByName(name);
        const Rect bounds = node->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node->getContentSize()));
        // Both rectangles are in world coordinates, and the node's whole box has to be inside; a
        // row cut by the window's edge does not count as shown.
        return QelPuzzleLayoutMath::rectContainsRect(view_->getViewRect(), bounds);
    }

    QelPuzzleScrollView* view_ = nullptr;
    CountsDrags drags_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ScrollScriptCommandTest, DragsTheListUntilTheRowIsInsideTheWindow) {
    ASSERT_FALSE(shown("row3"));
    // From the top the list goes down to row3 and back up to row30, 2700 points apart with a
    // window of 400, so single strokes cannot cover it.
    ASSERT_EQ(run("scroll-to-node name=row3\nscroll-to-node name=row30\n"), engine::ScriptRunner::kExitOk) << err_.str();
    EXPECT_TRUE(shown("row30"));
    EXPECT_GT(drags_.drags, 2) << "the list was moved by dragging, in several strokes";
    ASSERT_EQ(run("scroll-to-node name=row3\n"), engine::ScriptRunner::kExitOk) << err_.str();
    EXPECT_TRUE(shown("row3"));
}

TEST_F(ScrollScriptCommandTest, RowAlreadyShownNeedsNoDrag) {
    ASSERT_TRUE(shown("row38"));
    EXPECT_EQ(run("scroll-to-node name=row38\n"), engine::ScriptRunner::kExitOk);
    EXPECT_EQ(drags_.drags, 0);
}

TEST_F(ScrollScriptCommandTest, ImpossibleRequestsAreScriptErrors) {
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"scroll-to-node name=nothing", "no visible node matches"},
        {"scroll-to-node name=loose", "not inside a scroll view"},
        {"scroll-to-node name=banner", "larger than the scroll view's window"},
        {"scroll-to-node colour=red", "not a selector"},
        {"scroll-to-node", "takes one selector"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since otherwise the message of an earlier line could satisfy the
        // search.
        err_.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), engine::ScriptRunner::kExitScriptError) << c.line;
        EXPECT_NE(err_.str().find(c.problem), std::string::npos) << err_.str();
    }
}

class HorizontalScrollScriptCommandTest : public ScrollScriptCommandTest {
protected:
    QelPuzzleScrollView::Direction directionUnderTest() const override { return QelPuzzleScrollView::DIRECTION_HORIZONTAL; }
};

TEST_F(HorizontalScrollScriptCommandTest, NodeOutsideAcrossTheFixedAxisCannotBeReached) {
    // The rows are stacked upwards while this view moves only sideways, so no drag can bring row3
    // in. The command has to report that instead of dragging on.
    EXPECT_EQ(run("scroll-to-node name=row3\n"), engine::ScriptRunner::kExitScriptError);
    EXPECT_NE(err_.str().find("axis the view does not scroll"), std::string::npos) << err_.str();
}

}  // namespace
