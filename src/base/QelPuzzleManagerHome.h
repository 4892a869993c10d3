// Where the game's node managers live: the game's one scene, reached through here by the managers
// whose layer lies below the scene's.
#pragma once

namespace engine {
class Node;
}

class QelPuzzlePopupManagerInterface;

// The game manager, the game parameters and the cloud save add themselves here when they are made,
// and the popup manager registers itself here for the scene and the layers below the popups, all
// without knowing the scene's or the popup manager's class. Main thread only.
namespace QelPuzzleManagerHome {

// Returns the scene, making it on first use: QelPuzzleScene::create, installed once at launch.
using Maker = engine::Node* (*)();
void setMaker(Maker maker);

// The maker's node; null, after a log line, while no maker is installed.
engine::Node* get();

// Adds `manager` to the home's children (z order 0); nothing but get()'s log line without a home.
void adopt(engine::Node* manager);

// The popup manager registers itself when it is made and takes itself away (null) when it goes.
void setPopupManager(QelPuzzlePopupManagerInterface* popups);
// The registered popup manager, or null.
QelPuzzlePopupManagerInterface* popupManager();

}  // namespace QelPuzzleManagerHome
