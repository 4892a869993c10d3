// A piece dragged by its first cell.
#include "tests/support/QelPuzzleTestDrag.h"

#include "engine/driver/TestDriver.h"
#include "engine/scene/Node.h"

namespace QelPuzzleTestDrag {

engine::Vec2 firstCellCentre(const engine::Node& piece) {
    return piece.convertToWorldSpace(piece.getChildren().front()->getPosition());
}

void dragFirstCellTo(engine::TestDriver& driver, engine::Node& piece, const engine::Vec2& target,
                     const std::function<void()>& whileHeld) {
    const engine::Vec2 from = firstCellCentre(piece);
    driver.touchDown(from);
    driver.advanceFrames(1);
    whileHeld();
    // Picked up, the piece may have moved under the finger.
    const engine::Vec2 to = target - (firstCellCentre(piece) - from);
    driver.touchMove((from + to) * 0.5f);
    driver.advanceFrames(1);
    driver.touchMove(to);
    driver.advanceFrames(1);
    driver.touchUp(to);
    driver.advanceFrames(1);
}

}  // namespace QelPuzzleTestDrag
