// Cloud-save reads, writes and the merge of a restored record.
#include "src/progress/QelPuzzleSyncManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include "engine/services/HttpRequest.h"
#include "src/base/QelPuzzleManagerHome.h"
#include "src/base/QelPuzzlePopupManagerInterface.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzleAndroidSocialInterface.h"
#include "src/services/QelPuzzleSettings.h"

namespace {

namespace messages = QelPuzzleCloudSaveMessages;

// Talks to the cloud save: a read links the device to an identity and merges the saved record into
// local progress, and uploads then send the hint count and current position. A read runs from
// syncProgress() through initWithFBID() and getSavedProgressFromServer() to send(), and comes back
// through the request callback to onResponseFromServer(), which may start an upload itself. Two
// ids carry the state: requestedId_ marks that this run asked for a read, and linkedId_ opens
// uploads and keeps syncProgress() from reading again. The pointer below is how the callback finds
// the manager.
QelPuzzleSyncManager* instance = nullptr;

constexpr std::chrono::milliseconds kConnectTimeout{10'000};
constexpr std::chrono::milliseconds kTotalTimeout{20'000};

}  // namespace

QelPuzzleSyncManager* QelPuzzleSyncManager::create() {
    if (instance == nullptr) {
        // The pointer is set before adopt(), so a create() call made while the node is being
        // attached returns this object instead of making a second one.
        instance = new QelPuzzleSyncManager();
        QelPuzzleManagerHome::adopt(instance);
        instance->autorelease();
    }
    return instance;
}

// The link is read from the preferences only here; later in the run onResponseFromServer() updates
// the member. A key never written gives "", which means unlinked.
QelPuzzleSyncManager::QelPuzzleSyncManager()
    : linkedId_(QelPuzzleUserDefaultManager::create()->getStringForKey(QelPuzzleStoredKeys::kUserFacebookId)),
      sendRequest_([](engine::HttpRequest request) { engine::Services::http().send(std::move(request)); }) {}

QelPuzzleSyncManager::~QelPuzzleSyncManager() {
    // Once the pointer is cleared, a late answer finds null in the callback and is dropped, and
    // the next create() makes a manager that has requested no read.
    if (instance == this) {
        instance = nullptr;
    }
}

std::optional<std::string> QelPuzzleSyncManager::serviceBase(const QelPuzzleSettings& settings) {
    static constexpr std::string_view kScheme = "https://";
    std::string base = settings.cloudSaveHost;
    // A bare host, with or without a port, gets the scheme put in front. An empty setting becomes
    // the scheme alone, 8 characters, and is refused by the length test at the end.
    if (base.find("://") == std::string::npos) {
        base.insert(0, kScheme);
    }
    const bool https = std::equal(kScheme.begin(), kScheme.end(), base.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
    // send() appends its path directly, so trailing slashes go first. The size limit spares the
    // two slashes of the scheme itself.
    while (base.size() > kScheme.size() && base.back() == '/') {
        base.pop_back();
    }
    if (!https || base.size() <= kScheme.size()) {
        return std::nullopt;
    }
    return base;
}

void QelPuzzleSyncManager::syncProgress() {
    const std::string id = QelPuzzleAndroidSocialInterface::create()->getFBUserID();
    if (!id.empty() && linkedId_.empty()) {
        initWithFBID(id);
    }
}

void QelPuzzleSyncManager::initWithFBID(const std::string& id) {
    if (!requestedId_.empty()) {
        return;
    }
    // Set before the request goes out, because onResponseFromServer() drops a read answer while
    // this is empty. It is not cleared when a read fails, so a second login in the same run, even
    // with another identity, starts nothing.
    requestedId_ = id;
    getSavedProgressFromServer(id);
}

// Does not note the id itself: the answer is merged only if initWithFBID() has set requestedId_.
void QelPuzzleSyncManager::getSavedProgressFromServer(const std::string& id) {
    if (id.empty()) {
        return;
    }
    std::optional<std::string> body = messages::readBody(QelPuzzleSettings::current().cloudSaveAppId, id);
    if (!body) {
        engine::Log::write("Cloud save: the identity is not valid UTF-8; nothing is read");
        return;
    }
    send(messages::kReadPath, messages::kReadTag, std::move(*body), false);
}

void QelPuzzleSyncManager::writeCurrentProgressToServer() {
    // Tests the link and not the request, so a stage solved while the first read is still under
    // way uploads nothing.
    if (linkedId_.empty()) {
        return;
    }
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    std::optional<std::string> body =
        messages::writeBody(QelPuzzleSettings::current().cloudSaveAppId, linkedId_, game->getHintCount(),
                            game->getCurrentLevel(), game->getCurrentStage());
    if (!body) {
        engine::Log::write("Cloud save: the linked identity is not valid UTF-8; nothing is uploaded");
        return;
    }
    send(messages::kWritePath, messages::kWriteTag, std::move(*body), true);
}

void QelPuzzleSyncManager::send(const char* path, const char* tag, std::string body, bool isWrite) {
    const QelPuzzleSettings& settings = QelPuzzleSettings::current();
    const std::optional<std::string> base = serviceBase(settings);
    if (!base) {
        if (!offReported_) {
            offReported_ = true;
            engine::Log::write(settings.cloudSaveHost.empty()
                                   ? "Cloud save: no service host is set; the cloud save is off"
                                   : "Cloud save: the service host names a scheme other than https://; the cloud "
                                     "save is off, so that the credential is never sent in the clear");
        }
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = *base + path;
    request.headers = isWrite ? messages::writeHeaders(settings.cloudSaveUser, settings.cloudSavePassword)
                              : messages::readHeaders(settings.cloudSaveUser, settings.cloudSavePassword);
    request.body = std::move(body);
    // Reads and uploads share one callback; the tag is what tells their answers apart.
    request.tag = tag;
    request.connectTimeout = kConnectTimeout;
    request.totalTimeout = kTotalTimeout;
    // The body names the identity: it goes to the configured host and nowhere else, and only that
    // host's answer is merged.
    request.redirects = engine::HttpRequest::Redirects::None;
    request.maxBodyBytes = messages::kMaxAnswerBytes;
    // Looked up when the answer comes: the manager may be gone by then.
    request.callback = [](const engine::HttpResponse& response) {
        // This may be a newer manager than the one that sent the request. While it has requested
        // no read itself, its empty requestedId_ makes it ignore the answer.
        if (instance != nullptr) {
            instance->onResponseFromServer(response);
        }
    };
    engine::Log::format("Cloud save: %s sent", isWrite ? "upload" : "read");
    sendRequest_(std::move(request));
}

void QelPuzzleSyncManager::onResponseFromServer(const engine::HttpResponse& response) {
    const bool isRead = response.tag == messages::kReadTag;
    // Failure is tested before the kind of answer, so a failed upload is logged too. After a
    // failed read linkedId_ stays empty, which also keeps uploads off for the rest of the run.
    if (!response.succeeded) {
        engine::Log::format("Cloud save: the %s failed (%s)", isRead ? "read" : "upload", response.errorText.c_str());
        return;
    }
    // An answer to no read of this run (the read is only ever sent with an identity) links nothing.
    if (!isRead || requestedId_.empty()) {
        return;
    }
    const std::optional<messages::CloudRecord> record = messages::parseRecord(response.body);
    if (!record) {
        engine::Log::write("Cloud save: the read answer is not a JSON object of at most 64 KiB; the device stays unlinked");
        return;
    }
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    const bool raised = QelPuzzleCloudMerge::applyRecord(
        *QelPuzzleUserDefaultManager::create(), *QelPuzzleLevelManager::create(), *record, requestedId_,
        game->getHintCount(), [game](int hints) { game->setHintCount(hints); });
    // Must come before the upload below, which returns at once while linkedId_ is empty.
    linkedId_ = requestedId_;
    // An object without members still parses and therefore links the device; there is nothing to
    // restore, so no popup is asked for.
    if (!record->hasMembers) {
        engine::Log::write("Cloud save: linked; nothing was saved yet, so this device's progress is uploaded");
        writeCurrentProgressToServer();
        return;
    }
    if (!raised) {
        // Unusable values, or nothing beyond what the device has: "progress restored" would be untrue.
        engine::Log::write("Cloud save: linked; the saved record adds nothing to this device's progress");
        return;
    }
    engine::Log::write("Cloud save: linked; progress restored");
    // Set whether or not a popup manager exists, so it records the request and not that the popup
    // was seen.
    restoredPopupRequested_ = true;
    if (auto* popups = QelPuzzleManagerHome::popupManager()) {
        popups->showPopup(POPUP_PROGRESS_RESTORED);
    } else {
        engine::Log::write("Cloud save: no popup manager; the progress-restored popup is not shown");
    }
}
