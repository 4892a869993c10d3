// Fixed game parameters by name, and the one way analytics events leave the game.
#pragma once

#include <string>

#include "engine/scene/Node.h"

// A node without drawing that lives in the scene; made on first use. Main thread only.
class QelPuzzleMISCManager : public engine::Node {
public:
    // The one manager; the first call makes it and adds it to the scene.
    static QelPuzzleMISCManager* create();
    ~QelPuzzleMISCManager() override;

    // Hands the event to the host's analytics unchanged; the host decides what `kind` means.
    void trackEvent(const std::string& name, const std::string& value, int kind);

    // "stageSetSelection" (exact case) is 1, the stage-file set the catalogue loads; any other name 0.
    int getGameParamInt(const std::string& name);
    // No boolean or text parameters exist: false and "".
    bool getGameParamBool(const std::string& name);
    std::string getGameParamString(const std::string& name);

private:
    QelPuzzleMISCManager() = default;
};
