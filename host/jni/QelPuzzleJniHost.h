// The app's host: each call is a static Java method of the host classes, reached through JNI.
#pragma once

#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostMethods.h"

#include <jni.h>

#include <array>
#include <string>

// Class names in JNI form, with slashes: "com/example/app/MainActivity".
struct QelPuzzleJniHostClasses {
    std::string activity;
    std::string javaToCppInterface;
    std::string networkManager;
};

// A host class or method that is missing (or has another signature) is logged once when the host
// is built and its calls are skipped from then on: void calls do nothing, boolean queries give
// false, string queries "", and share and mail report that they were not taken. A call that throws
// is treated the same way for that call (logged, exception cleared).
class QelPuzzleJniHost final : public QelPuzzleHost {
public:
    // Finds the classes and methods with the calling thread's class loader: build it in JNI_OnLoad,
    // where that is the app's loader (native threads attached later only see the system's).
    QelPuzzleJniHost(JavaVM* vm, const QelPuzzleJniHostClasses& classes);
    ~QelPuzzleJniHost() override;
    QelPuzzleJniHost(const QelPuzzleJniHost&) = delete;
    QelPuzzleJniHost& operator=(const QelPuzzleJniHost&) = delete;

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
    struct Target {
        jclass owner = nullptr;
        jmethodID id = nullptr;
    };

    // Runs `call(env, owner, id)` inside its own local-reference frame (the main thread never
    // returns to Java, so references it makes would otherwise pile up). False when the method is
    // missing or the call threw.
    template <typename Call>
    bool invoke(QelPuzzleHostMethod method, Call&& call);
    std::string callString(QelPuzzleHostMethod method);
    bool callBoolean(QelPuzzleHostMethod method);
    bool callVoid(QelPuzzleHostMethod method);
    bool callInt(QelPuzzleHostMethod method, int value);

    JavaVM* vm_;
    std::array<jclass, 3> classes_{};
    std::array<Target, kQelPuzzleHostMethods.size()> targets_{};
};
