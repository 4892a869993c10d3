// The puzzle screen's entry in the screen table.
#include "src/puzzle/QelPuzzleGameplayScreens.h"

#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/scene/QelPuzzleScreenTable.h"

namespace QelPuzzleGameplayScreens {

void registerWith(QelPuzzleScreenTable& table) {
    table.setMaker(SCENE_GAMEPLAY, [] { return QelPuzzleGameplayMenu::create(); });
}

}  // namespace QelPuzzleGameplayScreens
