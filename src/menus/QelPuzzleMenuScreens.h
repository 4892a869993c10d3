// Enters the main, level, stage and language menus in the scene's screen table.
#pragma once

class QelPuzzleScreenTable;

namespace QelPuzzleMenuScreens {

// SCENE_MAIN_MENU, SCENE_LEVEL_MENU, SCENE_STAGE_MENU and SCENE_LANGUAGE; called once at launch.
void registerWith(QelPuzzleScreenTable& table);

}  // namespace QelPuzzleMenuScreens
