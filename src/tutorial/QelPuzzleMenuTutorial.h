// The first-run message a menu shows over its one live button, and taking it away again.
#pragma once

namespace engine {
class Node;
}

class QelPuzzleCustomButton;

// The menu's button is lifted above the overlay (z QelPuzzleTutorialSteps::kMenuButtonZ on the menu
// itself, moved out of a list keeping its place on screen); the overlay (z kMenuOverlayZ) dims and
// blocks everything else. Without a tutorial overlay maker entered at launch only the button is
// lifted. `menu` is the screen, at the origin.
namespace QelPuzzleMenuTutorial {

// Shows menu message `message` (1 main menu, 2 level menu, 3 stage menu) as the step table places
// it: its box, kept in sight and off the arrows, and the arrows at the button's upper corners. A
// message the table does not know is logged and only lifts the button.
void show(engine::Node* menu, QelPuzzleCustomButton* button, int message);
// Removes the menu's overlay, if it has one.
void remove(engine::Node* menu);

}  // namespace QelPuzzleMenuTutorial
