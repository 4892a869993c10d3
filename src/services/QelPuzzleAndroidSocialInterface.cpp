// Facebook, share, mail and invites through the host.
#include "src/services/QelPuzzleAndroidSocialInterface.h"

#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostCallbackRouter.h"

// Forwards login, share, mail and invite calls to the host. Share and mail differ from the rest:
// when the host returns false, the code itself sends the closing callback with false, so the
// caller hears back in either case.
QelPuzzleAndroidSocialInterface* QelPuzzleAndroidSocialInterface::create() {
    static QelPuzzleAndroidSocialInterface instance;
    return &instance;
}

void QelPuzzleAndroidSocialInterface::logIn(int mode) const { QelPuzzleHost::getCurrent().loginFacebook(mode); }

bool QelPuzzleAndroidSocialInterface::checkFacebookLoggedIn() const {
    return QelPuzzleHost::getCurrent().checkForLoggedIn();
}

bool QelPuzzleAndroidSocialInterface::checkFacebookDeclined() const {
    return QelPuzzleHost::getCurrent().checkForDeclined();
}

// The caller waits for the sheet to close before re-enabling its button, so a share that never
// starts must still report back.
void QelPuzzleAndroidSocialInterface::nativeShare(const std::string& message, const std::string& subject) const {
    // On true nothing is reported here, because the host reports the closing itself later.
    if (!QelPuzzleHost::getCurrent().nativeShareMessage(message, subject)) {
        QelPuzzleHostCallbackRouter::getInstance().runNow(
            "onShareClosed", [](QelPuzzleHostCallbacks& callbacks) { callbacks.onShareClosed(false); });
    }
}

// Works like nativeShare. On a failed start the router runs onMailClosed(false), which the
// callback receiver passes to the social manager's executeCallback, all before this call returns.
// Anything that callback relies on must therefore be set up before calling.
void QelPuzzleAndroidSocialInterface::nativeEmail(const std::string& recipient, const std::string& subject,
                                                  const std::string& body) const {
    if (!QelPuzzleHost::getCurrent().nativeShareEMail(recipient, subject, body)) {
        QelPuzzleHostCallbackRouter::getInstance().runNow(
            "onMailClosed", [](QelPuzzleHostCallbacks& callbacks) { callbacks.onMailClosed(false); });
    }
}

void QelPuzzleAndroidSocialInterface::inviteFriends() const { QelPuzzleHost::getCurrent().inviteFriends(); }

std::string QelPuzzleAndroidSocialInterface::getFBUserID() const { return QelPuzzleHost::getCurrent().getFBUserID(); }
