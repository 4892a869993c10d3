// Holds the installed platform services, with recording stand-ins as the default.
#include "engine/platform/Services.h"

#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {
namespace {

// Keeps the installed services in one function-local static, built on first access. The audio, URL
// opener and message box slots start filled and change only through replace(), so their accessors
// dereference without a null check. The HTTP client is the exception: it stays null until http()
// is called, so dispatching and the pending query test for it first.
struct Installed {
    std::unique_ptr<AudioEngine> audio = std::make_unique<RecordingAudioEngine>();
    std::unique_ptr<UrlOpener> urlOpener = std::make_unique<RecordingUrlOpener>();
    std::unique_ptr<MessageBox> messageBox = std::make_unique<RecordingMessageBox>();
    HttpClient::Settings httpSettings;
    std::unique_ptr<HttpClient> http;
    // Every announcement shares this; beyond this one, a reference is a request still to come.
    std::shared_ptr<const int> announcements = std::make_shared<const int>(0);
};

Installed& installed() {
    static Installed instance;
    return instance;
}

template <typename Interface, typename Recording>
void replace(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> next) {
    // Assigning destroys the previous implementation, so a reference obtained earlier from the
    // matching accessor dangles afterwards.
    slot = next ? std::move(next) : std::make_unique<Recording>();
}

}  // namespace

AudioEngine& Services::audio() { return *installed().audio; }
UrlOpener& Services::urlOpener() { return *installed().urlOpener; }
MessageBox& Services::messageBox() { return *installed().messageBox; }

HttpClient& Services::http() {
    Installed& services = installed();
    if (!services.http) {
        services.http = std::make_unique<HttpClient>(services.httpSettings);
    }
    return *services.http;
}

void Services::setHttpSettings(HttpClient::Settings settings) {
    Installed& services = installed();
    // Dropping the client is what makes new settings take effect: http() reads them only when the
    // slot is empty.
    services.http.reset();
    services.httpSettings = std::move(settings);
}

void Services::dispatchPendingResponses() {
    if (installed().http) {
        installed().http->dispatchResponses();
    }
}

bool Services::hasPendingResponses() {
    return installed().http && installed().http->hasPending();
}

Services::RequestAhead Services::announceRequest() {
    return installed().announcements;
}

bool Services::hasAnnouncedRequests() {
    // The slot itself accounts for one reference. Two held tokens give a count of 3, and dropping
    // both brings it back to 1; a copied token counts as well.
    return installed().announcements.use_count() > 1;
}

void Services::setAudioEngine(std::unique_ptr<AudioEngine> engine) {
    replace<AudioEngine, RecordingAudioEngine>(installed().audio, std::move(engine));
}

void Services::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    replace<UrlOpener, RecordingUrlOpener>(installed().urlOpener, std::move(opener));
}

void Services::setMessageBox(std::unique_ptr<MessageBox> box) {
    replace<MessageBox, RecordingMessageBox>(installed().messageBox, std::move(box));
}

// Announcement tokens are left alone, so one held across a reset still counts as a request to
// come.
void Services::reset() {
    setAudioEngine(nullptr);
    setUrlOpener(nullptr);
    setMessageBox(nullptr);
    setHttpSettings({});
}

}  // namespace engine
