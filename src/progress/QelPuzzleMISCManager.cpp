// Game parameters and analytics forwarding.
#include "src/progress/QelPuzzleMISCManager.h"

#include "src/base/QelPuzzleManagerHome.h"
#include "src/services/QelPuzzleDDNAAndroidInterface.h"

namespace {

// Answers parameter lookups with fixed values and passes analytics events on to the Android
// interface, while create() and the destructor keep this pointer matching the one live node.
QelPuzzleMISCManager* instance = nullptr;

}  // namespace

QelPuzzleMISCManager* QelPuzzleMISCManager::create() {
    if (instance == nullptr) {
        instance = new QelPuzzleMISCManager();
        QelPuzzleManagerHome::adopt(instance);
        // Gives up the reference held since new, so the node lives only as long as the scene that
        // adopted it.
        instance->autorelease();
    }
    return instance;
}

QelPuzzleMISCManager::~QelPuzzleMISCManager() {
    // Once cleared, the next create() builds a fresh node instead of returning a dangling pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void QelPuzzleMISCManager::trackEvent(const std::string& name, const std::string& value, int kind) {
    QelPuzzleDDNAAndroidInterface::create()->trackEvent(name, value, kind);
}

int QelPuzzleMISCManager::getGameParamInt(const std::string& name) {
    return name == "stageSetSelection" ? 1 : 0;
}

bool QelPuzzleMISCManager::getGameParamBool(const std::string&) {
    return false;
}

std::string QelPuzzleMISCManager::getGameParamString(const std::string&) {
    return {};
}
