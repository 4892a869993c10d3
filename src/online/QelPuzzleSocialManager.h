// Facebook login and state, sharing, the support e-mail, friend invites and rating: the game's side
// of the host's social features.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

// A node without drawing that lives in the scene; made on first use. Main thread only.
//
// At most one share or e-mail completion is pending: setCallback replaces an unfinished one, and
// executeCallback runs it once. A login started by logIn stays pending until the next
// executeCallback, which also takes away a loading popup that is up.
class QelPuzzleSocialManager : public engine::Node {
public:
    using Completion = std::function<void(bool)>;

    // The one manager; the first call makes it and adds it to the scene.
    static QelPuzzleSocialManager* create();
    ~QelPuzzleSocialManager() override;

    // Host loginFacebook(mode); the result comes back as a host callback.
    void logIn(int mode);
    // Both refresh the Facebook state from the host.
    void initFacebook();
    void checkForPermissions();
    // A login succeeded: refresh the state, then synchronise the cloud save.
    void loginSuccess();

    // kShareMessage + "\n" + the store page, subject kShareSubject; ends with onShareClosed.
    void nativeShare();
    // The support e-mail with the version in its subject and the last stage played in its body;
    // ends with onMailClosed.
    void nativeEmail();
    void setCallback(Completion completion);
    // Runs and clears the pending completion, if any, with `result`; ends a pending login.
    void executeCallback(bool result);
    // Takes the loading overlay of a login away; nothing without a popup manager in the scene.
    static void removeLoadingPopup();

    void inviteFreinds();
    // The Facebook user id, "" when none is linked.
    std::string getFBUserID();
    // Opens the store page with the platform's URL opener.
    void rateTheApp();

    virtual bool getFacebookLoggedIn() { return facebookLoggedIn_; }
    virtual bool getFacebookDeclined() { return facebookDeclined_; }
    bool getLoginPending() const { return loginPending_; }

    // The texts nativeShare and nativeEmail hand to the host.
    static std::string shareMessage(const std::string& localisedMessage, const std::string& storePage);
    static std::string emailSubject(const std::string& localisedSubject, const std::string& appVersion);
    static std::string emailBody(int lastLevelPlayed, int lastStagePlayed);

private:
    QelPuzzleSocialManager();
    void refreshFacebookState();

    Completion completionCallback_;
    bool loginPending_ = false;
    bool facebookLoggedIn_ = false;
    bool facebookDeclined_ = false;
};
