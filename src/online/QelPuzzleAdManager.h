// The game's side of the host's ads-consent provider: the prompt that leads to the terms and consent
// screens, the player's answer and the request for their data. No ads are shown.
#pragma once

#include "engine/scene/Node.h"

// A node without drawing that lives in the scene; made on first use. Main thread only.
class QelPuzzleAdManager : public engine::Node {
public:
    // The one manager; the first call makes it and adds it to the scene.
    static QelPuzzleAdManager* create();
    ~QelPuzzleAdManager() override;

    // Host requestUserData.
    void requestData();
    // Host notifyConsent: 1 accepted, 0 declined.
    void notifyConsent(int consent);
    // The provider asks for consent: records the open prompt, then shows the terms screen now when
    // the first menu is up, or instead of the main menu when the splash ends.
    void handlePromptConsent();
    // The player answered the consent screen (1 accepted, 0 declined): the prompt is closed in the
    // store, then the host is told.
    void answerConsent(int consent);

private:
    QelPuzzleAdManager() = default;
};
