// Enters the puzzle screen in the scene's screen table.
#pragma once

class QelPuzzleScreenTable;

namespace QelPuzzleGameplayScreens {

// SCENE_GAMEPLAY; called once at launch.
void registerWith(QelPuzzleScreenTable& table);

}  // namespace QelPuzzleGameplayScreens
