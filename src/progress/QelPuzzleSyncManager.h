// The cloud save: restores a Facebook identity's progress on a new device, then uploads the
// device's progress after every finished stage.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "src/progress/QelPuzzleProgressUploader.h"

namespace engine {
struct HttpRequest;
struct HttpResponse;
}

class QelPuzzleSettings;

// A node without drawing that lives in the scene; made on first use. Main thread only.
//
// Per device: unlinked until the first read answer that parses, then linked to that identity for
// good ("User FB ID"); a linked device never reads again and uploads to its linked identity only.
// Per run: at most one read. A failed read leaves the device unlinked and tries again next launch.
// Nothing here is ever shown to the player but the progress-restored popup.
//
// The service is reached over HTTPS only: the requests carry the credential, so a host that names
// another scheme (http://...) turns the cloud save off (logged once) rather than send it in the
// clear.
class QelPuzzleSyncManager : public engine::Node, public QelPuzzleProgressUploader {
public:
    // The one manager; the first call makes it and adds it to the scene.
    static QelPuzzleSyncManager* create();
    ~QelPuzzleSyncManager() override;

    // Reads the identity's record once when the host has a Facebook user id and the device is not
    // linked yet. Called at launch and after each Facebook login.
    void syncProgress();
    // Nothing when a read was already requested in this run.
    void initWithFBID(const std::string& id);
    void getSavedProgressFromServer(const std::string& id);
    // Uploads the hint count and the current level and stage when linked; nothing otherwise.
    void writeCurrentProgressToServer() override;
    // Answers to writes are ignored; a read answer is merged (see the class comment).
    void onResponseFromServer(const engine::HttpResponse& response);

    // Where requests go: the engine's HTTP client unless a test records them.
    using RequestSender = std::function<void(engine::HttpRequest)>;
    void setRequestSender(RequestSender sender) { sendRequest_ = std::move(sender); }

    bool isLinked() const { return !linkedId_.empty(); }
    bool getReadRequested() const { return !requestedId_.empty(); }
    bool getRestoredPopupRequested() const { return restoredPopupRequested_; }

    // The service's base URL (no trailing '/') when the settings turn the cloud save on: a host name
    // (and port), which is reached over HTTPS, or a URL starting with "https://" (any case).
    // nullopt when it is empty or names another scheme.
    static std::optional<std::string> serviceBase(const QelPuzzleSettings& settings);

private:
    QelPuzzleSyncManager();
    void send(const char* path, const char* tag, std::string body, bool isWrite);

    std::string linkedId_;
    std::string requestedId_;
    bool restoredPopupRequested_ = false;
    // Why nothing is sent is logged once.
    bool offReported_ = false;
    RequestSender sendRequest_;
};
