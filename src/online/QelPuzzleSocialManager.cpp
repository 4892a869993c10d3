// Facebook state, share, support e-mail, invites and rating through the host bridge.
#include "src/online/QelPuzzleSocialManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include "src/base/QelPuzzleManagerHome.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/base/QelPuzzlePopupManagerInterface.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleSyncManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleAndroidSocialInterface.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSettings.h"

namespace {

// Passes the game's social requests to the Android bridge and keeps what must outlast a call: one
// completion, the pending login and a copy of the Facebook state. Share and mail results come back
// through executeCallback, a successful login through loginSuccess. A caller that wants a share or
// mail result sets its completion before starting the request. The Facebook getters return the
// copy, which is only as fresh as the last refresh.
QelPuzzleSocialManager* instance = nullptr;

QelPuzzleAndroidSocialInterface& bridge() { return *QelPuzzleAndroidSocialInterface::create(); }

std::string localised(const char* key) { return QelPuzzleLocalisationManager::create()->getLocalizedString(key); }

}  // namespace

// The scene's reference keeps the manager alive, since autorelease gives up the one from new. The
// scene must therefore exist before the first call.
QelPuzzleSocialManager* QelPuzzleSocialManager::create() {
    if (instance == nullptr) {
        instance = new QelPuzzleSocialManager();
        QelPuzzleScene::create()->addChild(instance, 0);
        instance->autorelease();
    }
    return instance;
}

QelPuzzleSocialManager::QelPuzzleSocialManager() { setAnchorPoint({0.0f, 0.0f}); }

QelPuzzleSocialManager::~QelPuzzleSocialManager() {
    // Clears the pointer so that the next create() makes a new manager instead of returning a
    // destroyed one.
    if (instance == this) {
        instance = nullptr;
    }
}

void QelPuzzleSocialManager::logIn(int mode) {
    engine::Log::write("Start Log In");
    // Set before the host is called, so an answer that arrives during the call already finds the
    // login pending.
    loginPending_ = true;
    bridge().logIn(mode);
}

void QelPuzzleSocialManager::initFacebook() { refreshFacebookState(); }

void QelPuzzleSocialManager::checkForPermissions() { refreshFacebookState(); }

void QelPuzzleSocialManager::loginSuccess() {
    // Refreshed first, so that the getters already report the new login while the sync runs.
    refreshFacebookState();
    QelPuzzleSyncManager::create()->syncProgress();
}

void QelPuzzleSocialManager::refreshFacebookState() {
    facebookLoggedIn_ = bridge().checkFacebookLoggedIn();
    // The host is asked about a refusal only when nobody is logged in, so the two flags are never
    // both true after a refresh.
    facebookDeclined_ = facebookLoggedIn_ ? false : bridge().checkFacebookDeclined();
}

std::string QelPuzzleSocialManager::shareMessage(const std::string& localisedMessage, const std::string& storePage) {
    return localisedMessage + "\n" + storePage;
}

// For example, "Help" and "1.2" give "Help (VER-1.2)".
std::string QelPuzzleSocialManager::emailSubject(const std::string& localisedSubject, const std::string& appVersion) {
    return localisedSubject + " (VER-" + appVersion + ")";
}

// Level 3 and stage 12 give "INDEX: 3-12", below four line breaks that leave room above it for the
// player's own text.
std::string QelPuzzleSocialManager::emailBody(int lastLevelPlayed, int lastStagePlayed) {
    return "\n\n\n\nINDEX: " + NumToString(lastLevelPlayed) + "-" + NumToString(lastStagePlayed) + "\n";
}

void QelPuzzleSocialManager::nativeShare() {
    bridge().nativeShare(shareMessage(localised("kShareMessage"), QelPuzzleSettings::current().storePage),
                         localised("kShareSubject"));
}

void QelPuzzleSocialManager::nativeEmail() {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    bridge().nativeEmail(QelPuzzleSettings::current().supportEmail,
                         emailSubject(localised("kMailSubject"), game->getAppVersion()),
                         emailBody(game->getLastLevelPlayed(), game->getLastStagePlayed()));
}

void QelPuzzleSocialManager::setCallback(Completion completion) { completionCallback_ = std::move(completion); }

void QelPuzzleSocialManager::executeCallback(bool result) {
    if (completionCallback_) {
        // Cleared before the call: the completion may start the next share.
        Completion completion = std::move(completionCallback_);
        // A moved-from std::function may still hold something, so it is emptied explicitly;
        // otherwise a later result could run the old completion again.
        completionCallback_ = nullptr;
        completion(result);
    }
    // Without a pending login, a share or mail result leaves any loading popup alone.
    if (loginPending_) {
        removeLoadingPopup();
    }
    loginPending_ = false;
}

void QelPuzzleSocialManager::removeLoadingPopup() {
    if (auto* popups = QelPuzzleManagerHome::popupManager()) {
        popups->removeLoadingPopup();
    }
}

void QelPuzzleSocialManager::inviteFreinds() { bridge().inviteFriends(); }

// Asked of the host on every call, unlike the login flags, which are kept here.
std::string QelPuzzleSocialManager::getFBUserID() { return bridge().getFBUserID(); }

void QelPuzzleSocialManager::rateTheApp() { engine::Services::urlOpener().openURL(QelPuzzleSettings::current().storePage); }
