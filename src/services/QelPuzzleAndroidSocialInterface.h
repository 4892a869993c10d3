// Bridge to the host's Facebook login, share sheet, mail composer and friend invites.
#pragma once

#include <string>

// Stateless; main thread. Login results come back as host callbacks (onFacebookLogin...), share and
// mail results as onShareClosed / onMailClosed. A share or mail the host cannot start finishes at
// once: the callback receiver's onShareClosed(false) / onMailClosed(false) runs before the call returns.
class QelPuzzleAndroidSocialInterface {
public:
    static QelPuzzleAndroidSocialInterface* create();

    // Host loginFacebook(mode); every caller passes 0.
    void logIn(int mode) const;
    // Host checkForLoggedIn / checkForDeclined; false when the host cannot tell.
    bool checkFacebookLoggedIn() const;
    bool checkFacebookDeclined() const;
    // Host nativeShareMessage(message, subject).
    void nativeShare(const std::string& message, const std::string& subject) const;
    // Host nativeShareEMail(recipient, subject, body).
    void nativeEmail(const std::string& recipient, const std::string& subject, const std::string& body) const;
    void inviteFriends() const;
    // The Facebook user id, "" when there is none.
    std::string getFBUserID() const;

private:
    QelPuzzleAndroidSocialInterface() = default;
};
