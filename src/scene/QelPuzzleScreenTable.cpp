// Screen type to screen class.
#include "src/scene/QelPuzzleScreenTable.h"

#include <utility>

#include "engine/base/Log.h"

// Keeps a map from screen type to maker function, filled beforehand and consulted at each change
// of screen. Bad types and empty makers are turned away on entry.
void QelPuzzleScreenTable::setMaker(enumSceneTypes type, Maker maker) {
    if (!isScreenType(type) || !maker) {
        engine::Log::format("QelPuzzleScreenTable: no screen can be entered for type %d", static_cast<int>(type));
        return;
    }
    makers_[type] = std::move(maker);
}

QelPuzzleBaseMenu* QelPuzzleScreenTable::makeScreen(enumSceneTypes type) const {
    const auto entry = makers_.find(type);
    if (entry == makers_.end()) {
        return nullptr;
    }
    // Stored makers are never empty, so this call needs no test.
    return entry->second();
}

std::vector<enumSceneTypes> QelPuzzleScreenTable::types() const {
    std::vector<enumSceneTypes> entered;
    // The map iterates by key, which gives the ascending order.
    for (const auto& entry : makers_) {
        entered.push_back(entry.first);
    }
    return entered;
}
