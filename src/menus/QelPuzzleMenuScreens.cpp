// The menus' entries in the screen table.
#include "src/menus/QelPuzzleMenuScreens.h"

#include "src/menus/QelPuzzleAdConsent.h"
#include "src/menus/QelPuzzleLanguage.h"
#include "src/menus/QelPuzzleLevelMenu.h"
#include "src/menus/QelPuzzleMainMenu.h"
#include "src/menus/QelPuzzleStageMenu.h"
#include "src/menus/QelPuzzleTerms.h"
#include "src/scene/QelPuzzleScreenTable.h"

namespace QelPuzzleMenuScreens {

// Ties each menu scene type to a maker that builds its screen. The lambdas capture nothing and put
// off create() until a maker is run, so writing this list makes no screen. A menu scene type added
// later needs its own setMaker line here.
void registerWith(QelPuzzleScreenTable& table) {
    table.setMaker(SCENE_MAIN_MENU, [] { return QelPuzzleMainMenu::create(); });
    table.setMaker(SCENE_LEVEL_MENU, [] { return QelPuzzleLevelMenu::create(); });
    table.setMaker(SCENE_STAGE_MENU, [] { return QelPuzzleStageMenu::create(); });
    table.setMaker(SCENE_TERMS, [] { return QelPuzzleTerms::create(); });
    table.setMaker(SCENE_AD_CONSENT, [] { return QelPuzzleAdConsent::create(); });
    table.setMaker(SCENE_LANGUAGE, [] { return QelPuzzleLanguage::create(); });
}

}  // namespace QelPuzzleMenuScreens
