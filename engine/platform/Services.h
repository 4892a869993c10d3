// The platform services the game reaches without knowing the backend: sound, URL opener, message box.
// The backend installs its implementations at start; until then recording ones stand in, so code run
// by tests and tools never meets a missing service. Main thread only.
#pragma once

#include <memory>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class Services {
public:
    static AudioEngine& audio();
    static UrlOpener& urlOpener();
    static MessageBox& messageBox();

    // Replace the current implementation; a null pointer puts the recording one back.
    static void setAudioEngine(std::unique_ptr<AudioEngine> engine);
    static void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    static void setMessageBox(std::unique_ptr<MessageBox> box);

    // Puts fresh recording implementations in place of all three (tests start clean with this).
    static void reset();
};

}  // namespace engine
