// What the bridges talk to before a host is installed (tests, tools): every call is skipped.
#pragma once

#include "host/QelPuzzleHost.h"

#include <atomic>

class QelPuzzleNoHost final : public QelPuzzleHost {
public:
    std::string getAppName() override;
    std::string getOSVersion() override;
    std::string getDeviceName() override;
    bool currentInternetConnectionStatus() override;
    void loginFacebook(int mode) override;
    bool checkForLoggedIn() override;
    bool checkForDeclined() override;
    std::string getFBUserID() override;
    void inviteFriends() override;
    bool nativeShareMessage(const std::string& message, const std::string& subject) override;
    bool nativeShareEMail(const std::string& recipient, const std::string& subject,
                          const std::string& body) override;
    void requestUserData() override;
    void notifyConsent(int consent) override;
    void trackEvent(const std::string& name, const std::string& value, int kind) override;
    void dismissLoader() override;

private:
    // Logs the first skipped call only; the rest would repeat it every frame.
    void skip(const char* method);

    std::atomic<bool> logged_{false};
};
