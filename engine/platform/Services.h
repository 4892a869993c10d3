// The platform services the game reaches without knowing the backend: sound, URL opener, message box,
// and the HTTP client whose answers the frame loop delivers.
// The backend installs its implementations at start; until then recording ones stand in, so code run
// by tests and tools never meets a missing service. Main thread only.
#pragma once

#include <memory>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/HttpClient.h"

namespace engine {

class Services {
public:
    static AudioEngine& audio();
    static UrlOpener& urlOpener();
    static MessageBox& messageBox();
    // Made on first use with the settings last given (the system's certificates by default).
    static HttpClient& http();

    // Replace the current implementation; a null pointer puts the recording one back.
    static void setAudioEngine(std::unique_ptr<AudioEngine> engine);
    static void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    static void setMessageBox(std::unique_ptr<MessageBox> box);
    // Shuts the current client down (its pending callbacks never run) and makes the next one with these.
    static void setHttpSettings(HttpClient::Settings settings);

    // Called by the frame loop once a frame, on the main thread: runs the callbacks of HTTP answers
    // that arrived since the last frame.
    static void dispatchPendingResponses();
    // Whether an HTTP request still waits for its callback (the desktop loop stays awake for it).
    static bool hasPendingResponses();

    // A request the game has committed to make once work already under way ends (the fade that
    // ends in the cloud-save upload): the token is held until the request is sent, or is no longer
    // coming, and then dropped. While any is held hasAnnouncedRequests() is true, and the headless
    // wait-network runs frames until the request is out and answered.
    using RequestAhead = std::shared_ptr<const void>;
    static RequestAhead announceRequest();
    static bool hasAnnouncedRequests();

    // Puts fresh recording implementations in place of the three recordable services and drops the
    // HTTP client (tests start clean with this).
    static void reset();
};

}  // namespace engine
