// The first-run message a menu shows over its one live button, and taking it away again.
#pragma once

#include "engine/base/Types.h"

class QelPuzzleBaseMenu;
class QelPuzzleCustomButton;

// The menu's button is lifted above the overlay (z kButtonZ on the menu itself, moved out of a list
// keeping its place on screen); the overlay dims and blocks everything else. Without a tutorial
// overlay maker entered at launch only the button is lifted.
namespace QelPuzzleMenuTutorial {

inline constexpr int kButtonZ = 301;
inline constexpr int kOverlayZ = 300;

// Which arrows point at the button: one from its top right, or a second from its top left as well.
enum class Arrows { TopRight, BothTopCorners };

// Shows message `step` with its box centred at the screen fractions `boxAt`, and arrows whose tips
// sit `reach` × the button's scaled touch area off its centre.
void show(QelPuzzleBaseMenu* menu, QelPuzzleCustomButton* button, int step, const engine::Vec2& boxAt,
          float reach, Arrows arrows);
// Removes the menu's overlay, if it has one.
void remove(QelPuzzleBaseMenu* menu);

}  // namespace QelPuzzleMenuTutorial
