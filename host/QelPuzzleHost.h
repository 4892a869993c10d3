// The Java host as the native side sees it: one call per static host method. The app uses the JNI
// bridge (host/jni), the desktop game and headless runs use the stand-in (host/desktop).
#pragma once

#include <string>

// Calls come from the main thread. Answers the host cannot give are "" or false.
class QelPuzzleHost {
public:
    virtual ~QelPuzzleHost() = default;

    // The activity's device and app information.
    virtual std::string getAppName() = 0;
    virtual std::string getOSVersion() = 0;
    virtual std::string getDeviceName() = 0;
    // NetworkManager: true while a connection is up.
    virtual bool currentInternetConnectionStatus() = 0;

    // Facebook. The login's outcome comes back as onFacebookLoginSuccessfull, onFacebookLoginFailed
    // or onFacebookLoginCancel; the meaning of `mode` is the host's (every caller passes 0).
    virtual void loginFacebook(int mode) = 0;
    virtual bool checkForLoggedIn() = 0;
    virtual bool checkForDeclined() = 0;
    // The Facebook user id, "" when there is none.
    virtual std::string getFBUserID() = 0;
    virtual void inviteFriends() = 0;

    // Share sheet and mail composer. Return whether the host took the request: only then does an
    // onShareClosed / onMailClosed follow.
    virtual bool nativeShareMessage(const std::string& message, const std::string& subject) = 0;
    virtual bool nativeShareEMail(const std::string& recipient, const std::string& subject,
                                  const std::string& body) = 0;

    // Ads consent: show the player's ad data; pass the answer on (1 accepted, 0 declined).
    virtual void requestUserData() = 0;
    virtual void notifyConsent(int consent) = 0;

    // Analytics: the kind is passed on unchanged; the host decides what it means.
    virtual void trackEvent(const std::string& name, const std::string& value, int kind) = 0;

    // Drops the host's own loading screen.
    virtual void dismissLoader() = 0;

    // The host the bridges call. Never fails: while none is installed, a stand-in skips every call
    // (false, "", share and mail not taken) and logs that once.
    static QelPuzzleHost& getCurrent();
    // Installs `host`, which the caller keeps alive while it is installed; nullptr puts the stand-in
    // back. Safe from any thread (the JNI bridge installs itself while the library loads).
    static void setCurrent(QelPuzzleHost* host);
};
