// Enters the main, level and stage menus in the scene's screen table.
#pragma once

class QelPuzzleScreenTable;

namespace QelPuzzleMenuScreens {

// SCENE_MAIN_MENU, SCENE_LEVEL_MENU and SCENE_STAGE_MENU; called once at launch.
void registerWith(QelPuzzleScreenTable& table);

}  // namespace QelPuzzleMenuScreens
