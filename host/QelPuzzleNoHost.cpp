// Skips every host call while no host is installed.
#include "host/QelPuzzleNoHost.h"

#include "engine/base/Log.h"

// Every method below passes its own name here and then returns the neutral value of its type: an
// empty string, false or nothing. No callback is ever fired from this class, so nobody is told
// later about a skipped request.
void QelPuzzleNoHost::skip(const char* method) {
    // exchange sets the flag and returns its old value in one step, so even with several threads
    // only one caller sees false and logs.
    if (!logged_.exchange(true)) {
        engine::Log::format("No host is installed: %s and every later host call are skipped", method);
    }
}

std::string QelPuzzleNoHost::getAppName() {
    skip("getAppName");
    return {};
}

std::string QelPuzzleNoHost::getOSVersion() {
    skip("getOSVersion");
    return {};
}

std::string QelPuzzleNoHost::getDeviceName() {
    skip("getDeviceName");
    return {};
}

bool QelPuzzleNoHost::currentInternetConnectionStatus() {
    skip("currentInternetConnectionStatus");
    // Callers see this as being offline.
    return false;
}

void QelPuzzleNoHost::loginFacebook(int) { skip("loginFacebook"); }

bool QelPuzzleNoHost::checkForLoggedIn() {
    skip("checkForLoggedIn");
    return false;
}

bool QelPuzzleNoHost::checkForDeclined() {
    skip("checkForDeclined");
    return false;
}

std::string QelPuzzleNoHost::getFBUserID() {
    skip("getFBUserID");
    return {};
}

void QelPuzzleNoHost::inviteFriends() { skip("inviteFriends"); }

bool QelPuzzleNoHost::nativeShareMessage(const std::string&, const std::string&) {
    skip("nativeShareMessage");
    // False tells the caller that the share was not taken, so it should not wait for
    // onShareClosed.
    return false;
}

bool QelPuzzleNoHost::nativeShareEMail(const std::string&, const std::string&, const std::string&) {
    skip("nativeShareEMail");
    return false;
}

void QelPuzzleNoHost::requestUserData() { skip("requestUserData"); }

void QelPuzzleNoHost::notifyConsent(int) { skip("notifyConsent"); }

void QelPuzzleNoHost::trackEvent(const std::string&, const std::string&, int) { skip("trackEvent"); }

void QelPuzzleNoHost::dismissLoader() { skip("dismissLoader"); }
