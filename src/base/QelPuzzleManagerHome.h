// Where the game's node managers live: the game's one scene, reached through here by the managers
// whose layer lies below the scene's.
#pragma once

#include "src/base/QelPuzzleNodeSearch.h"

namespace engine {
class Node;
}

// The game manager, the game parameters and the cloud save add themselves here when they are made,
// and the layers below the popups find the popup manager among the home's children, all without
// knowing the scene's class. Main thread only.
namespace QelPuzzleManagerHome {

// Returns the scene, making it on first use: QelPuzzleScene::create, installed once at launch.
using Maker = engine::Node* (*)();
void setMaker(Maker maker);

// The maker's node; null, after a log line, while no maker is installed.
engine::Node* get();

// Adds `manager` to the home's children (z order 0); nothing but get()'s log line without a home.
void adopt(engine::Node* manager);

// The first of the home's children that is a T, or null.
template <class T>
T* find() {
    return QelPuzzleNodeSearch::findChild<T>(get());
}

}  // namespace QelPuzzleManagerHome
