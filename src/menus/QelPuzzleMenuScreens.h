// Enters the menu screens in the scene's screen table: the main, level, stage and language menus and
// the terms and ads-consent screens.
#pragma once

class QelPuzzleScreenTable;

namespace QelPuzzleMenuScreens {

// SCENE_MAIN_MENU, SCENE_LEVEL_MENU, SCENE_STAGE_MENU, SCENE_TERMS, SCENE_AD_CONSENT and
// SCENE_LANGUAGE; called once at launch.
void registerWith(QelPuzzleScreenTable& table);

}  // namespace QelPuzzleMenuScreens
