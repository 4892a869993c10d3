// Which screen class each screen type creates.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "src/base/QelPuzzleSceneTypes.h"

class QelPuzzleBaseMenu;

// Each screen class is entered once, by the code that links it in (the application at launch), so
// the scene never needs to know the screen classes. A type without an entry makes no screen.
class QelPuzzleScreenTable {
public:
    // Returns a new autoreleased screen.
    using Maker = std::function<QelPuzzleBaseMenu*()>;

    // Only 1...7 name screens; any other type is logged and not entered. Replaces an earlier entry.
    void setMaker(enumSceneTypes type, Maker maker);
    // A new screen for `type`, or null when the type has no entry (or is not 1...7).
    QelPuzzleBaseMenu* makeScreen(enumSceneTypes type) const;
    // The types entered, in ascending order.
    std::vector<enumSceneTypes> types() const;

    static bool isScreenType(int type) { return type >= SCENE_MAIN_MENU && type <= SCENE_LANGUAGE; }

private:
    std::map<enumSceneTypes, Maker> makers_;
};
