// The installed maker of the node managers' home.
#include "src/base/QelPuzzleManagerHome.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

// Keeps two pointers that nothing here owns or deletes, so the popup manager must be unregistered
// before it is destroyed, or popupManager() would hand out a dangling pointer.
QelPuzzleManagerHome::Maker homeMaker = nullptr;
QelPuzzlePopupManagerInterface* registeredPopups = nullptr;

}  // namespace

namespace QelPuzzleManagerHome {

void setMaker(Maker maker) {
    homeMaker = maker;
}

engine::Node* get() {
    if (homeMaker == nullptr) {
        engine::Log::write("QelPuzzleManagerHome: no home installed at launch; no scene to add to or search");
        return nullptr;
    }
    // Asked anew on each call and not cached, so no pointer to an old scene can linger here.
    return homeMaker();
}

void adopt(engine::Node* manager) {
    if (engine::Node* home = get()) {
        home->addChild(manager, 0);
    }
}

void setPopupManager(QelPuzzlePopupManagerInterface* popups) {
    registeredPopups = popups;
}

QelPuzzlePopupManagerInterface* popupManager() {
    return registeredPopups;
}

}  // namespace QelPuzzleManagerHome
