// Packing a node's children: anchors, positions and scales put on the nodes, the hint rectangle
// taken from world space into the tray's, the tray's scale, and pieces left off screen.
#include "src/puzzle/QelPuzzleBestFitRectManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// With a cell this large the packer's spacing is 1 in the last test, where a 10 x 10 cell gives
// 10, so a piece's rectangle below is its scaled size plus 1 each way.
const Size hugeCell(1000.0f, 1000.0f);

class BestFitRectManagerTest : public ::testing::Test {
protected:
    // Clearing the log first matters to the test that expects lines in it: what it finds was
    // written after this point. The tray stands away from the origin so that world and tray
    // coordinates differ.
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        engine::Director::getInstance()->reset();
        tray_ = Node::create();
        tray_->setContentSize({100, 100});
        tray_->setPosition(10, 20);
    }
    void TearDown() override {
        tray_ = nullptr;
        engine::Director::getInstance()->reset();
        engine::Log::setEchoToStderr(true);
    }

    Node* addPiece(float width, float height, float scale = 1.0f) {
        Node* piece = Node::create();
        piece->setContentSize({width, height});
        piece->setScale(scale);
        piece->setPosition(-1000, -1000);
        tray_->addChild(piece);
        return piece;
    }

    // Goes through create() on each call. The last test packs through one call and reads the
    // spacing through the next, so it relies on create() handing out one shared manager.
    static QelPuzzleBestFitRectManager& manager() { return *QelPuzzleBestFitRectManager::create(); }

    engine::RefPtr<Node> tray_;
};

// The larger piece takes the corner although it was added second: 29 x 19 plus spacing is 30 x 20,
// centre (15, 10). The small one's 10 x 10 rectangle starts at x = 30, hence (35, 5).
TEST_F(BestFitRectManagerTest, PackedPiecesAreCentredInTheirRectanglesWithAMiddleAnchor) {
    Node* small = addPiece(9, 9);
    Node* large = addPiece(29, 19);
    manager().calculateBestFitRect(tray_.get(), false, Rect::ZERO, hugeCell);
    EXPECT_EQ(large->getPosition(), Vec2(15, 10));
    EXPECT_EQ(small->getPosition(), Vec2(35, 5));
    EXPECT_EQ(large->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(small->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(QelPuzzleBestFitRectManager::getNodeSize(large), Size(29, 19));
}

TEST_F(BestFitRectManagerTest, TheHintRectangleIsMovedIntoTheTraysSpaceAndKeptFree) {
    // World (60, 20) is the tray's (50, 0): the lower right quarter is taken, so the wide piece
    // goes above it.
    Node* wide = addPiece(59, 9);
    // The piece needs 60 x 10, wider than the 50 left beside the hint, so it starts at y = 50 and
    // its centre is (30, 55).
    manager().calculateBestFitRect(tray_.get(), true, Rect(60, 20, 50, 50), hugeCell);
    EXPECT_EQ(wide->getPosition(), Vec2(30, 55));
    // Without avoidHint the rectangle is ignored.
    manager().calculateBestFitRect(tray_.get(), false, Rect(60, 20, 50, 50), hugeCell);
    EXPECT_EQ(wide->getPosition(), Vec2(30, 5));
}

// The bin is 25 x 2 = 50 a side. At 0.6 the piece would need 61; at 0.45 it needs 45 + 1 = 46 and
// fits, with its centre at 23.
TEST_F(BestFitRectManagerTest, TheBinIsTheTraysContentTimesItsScaleAndShrinkingStaysOnThePieces) {
    tray_->setContentSize({25, 25});
    tray_->setScale(2.0f);
    Node* piece = addPiece(100, 100, 0.6f);
    manager().calculateBestFitRect(tray_.get(), false, Rect::ZERO, hugeCell);
    EXPECT_FLOAT_EQ(piece->getScaleX(), 0.45f);
    EXPECT_EQ(piece->getScaleY(), piece->getScaleX());
    EXPECT_EQ(piece->getPosition(), Vec2(23, 23));  // in a 46 x 46 rectangle
}

TEST_F(BestFitRectManagerTest, PiecesWithoutRoomEvenAtTheSmallestScaleWaitOffScreen) {
    tray_->setContentSize({10, 10});
    Node* big = addPiece(100, 100, 0.6f);
    Node* small = addPiece(10, 10, 0.6f);
    manager().calculateBestFitRect(tray_.get(), false, Rect::ZERO, hugeCell);
    // Even at a scale of 0.2 the piece measures 20 in a bin of 10, so it ends at the position
    // addPiece gave it.
    EXPECT_EQ(big->getPosition(), Vec2(-1000, -1000));
    EXPECT_EQ(big->getAnchorPoint(), Vec2::ZERO);
    EXPECT_LE(big->getScaleX(), 0.2f);
    EXPECT_EQ(small->getPosition(), Vec2(1, 1));
    EXPECT_EQ(small->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(engine::Log::lines().empty());
}

TEST_F(BestFitRectManagerTest, NothingCarriesOverFromOnePackingToTheNext) {
    addPiece(40, 40);
    addPiece(40, 40);
    manager().calculateBestFitRect(tray_.get(), false, Rect::ZERO, {10, 10});
    EXPECT_EQ(manager().getPacker().getSpacing(), 10);
    tray_->removeAllChildren();
    // Its 10 x 10 rectangle lands in the corner, centre (5, 5), only if neither the 40 x 40 pieces
    // nor their spacing of 10 survive from the packing before.
    Node* piece = addPiece(9, 9);
    manager().calculateBestFitRect(tray_.get(), false, Rect::ZERO, hugeCell);
    EXPECT_EQ(manager().getPacker().getSpacing(), 1);
    EXPECT_EQ(piece->getPosition(), Vec2(5, 5));
    manager().calculateBestFitRect(nullptr, false, Rect::ZERO, hugeCell);  // ignored
}

}  // namespace
