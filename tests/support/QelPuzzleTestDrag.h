// A piece dragged by real touches, as the gameplay and tutorial tests play it.
#pragma once

#include <functional>

#include "engine/base/Types.h"

namespace engine {
class Node;
class TestDriver;
}  // namespace engine

namespace QelPuzzleTestDrag {

// Where the centre of the piece's first cell is, in the world.
engine::Vec2 firstCellCentre(const engine::Node& piece);

// Picks `piece` up by its first cell, moves it in two steps and lets go where that cell, as lifted,
// meets `target` (a world position); one frame a step. `whileHeld` runs once the piece is up.
void dragFirstCellTo(engine::TestDriver& driver, engine::Node& piece, const engine::Vec2& target,
                     const std::function<void()>& whileHeld = [] {});

}  // namespace QelPuzzleTestDrag
