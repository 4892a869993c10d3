// Our own stand-in for the Java host, for the desktop game and headless runs: it records every call,
// writes analytics to a file, offers share and mail as mailto: links and answers queries from
// values that scripts set ("host answers").
#pragma once

#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostMethods.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Host answers, by method (anything else is refused by setAnswer):
//   getAppName, getOSVersion, getDeviceName, getFBUserID   any text
//   currentInternetConnectionStatus, checkForLoggedIn,
//   checkForDeclined                                       "true" or "false"
//   loginFacebook                                          "success", "failed" or "cancel"
//   nativeShareMessage, nativeShareEMail                   "true" or "false" (the result the sheet
//                                                          closes with) or "unavailable" (not taken)
// Without an answer: app name "QelPuzzle", the machine's OS and processor; the network is up when
// any interface other than loopback is up with an address; logged out, not declined, no user id. A
// login succeeds when a getFBUserID answer is set and fails otherwise; success logs in, cancel marks
// the player as having declined. Share and mail close with whether the URL opener took the link.
//
// Callbacks (login outcome, share or mail closed) go through the router like the Java host's, so
// they take effect at the next frame. Main thread only.
class QelPuzzleDesktopHost final : public QelPuzzleHost {
public:
    // Returns whether the URL was handed over (engine::UrlOpener::openURL fits).
    using UrlOpenerHook = std::function<bool(const std::string& url)>;
    using Argument = std::variant<int, std::string>;
    struct Call {
        std::string method;
        std::vector<Argument> args;
        bool operator==(const Call&) const = default;
    };

    // Analytics go to dataDirectory/analytics.jsonl (the directory is made when needed). Without an
    // opener, share and mail links are only logged.
    explicit QelPuzzleDesktopHost(std::filesystem::path dataDirectory, UrlOpenerHook openUrl = {});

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

    // Sets the answer for `method` (see above). False, and logged, for an unknown method, one that
    // takes no answer, or a value it cannot take; the previous answer then stays.
    bool setAnswer(const std::string& method, const std::string& value);

    // Fires the named callback the way the Java host does: from another thread, which is joined
    // before returning, so its effect is queued for the next frame. handlePromptConsent, which the
    // host makes on the main thread, runs on the calling thread. `flag` is the argument of
    // onNetworkChange, onShareClosed and onMailClosed and must be absent for the others. False, and
    // logged, for an unknown name or an argument that does not fit.
    bool deliverCallback(const std::string& name, std::optional<bool> flag = std::nullopt);

    // The host calls, in order: the last kRecordedCallLimit of them (a long run keeps no more).
    static constexpr std::size_t kRecordedCallLimit = 4096;
    const std::deque<Call>& getRecordedCalls() const { return calls_; }
    // The same as a JSON array: [{"method":"trackEvent","args":["Puzzle Completed","",1]}, ...].
    std::string getRecordedCallsJson() const;
    void clearRecordedCalls() { calls_.clear(); }

    const std::filesystem::path& getAnalyticsFile() const { return analyticsFile_; }

private:
    void record(QelPuzzleHostMethod method, std::vector<Argument> args = {});
    const std::string* answer(QelPuzzleHostMethod method) const;
    std::optional<bool> booleanAnswer(QelPuzzleHostMethod method) const;
    // Offers the link and returns the result the sheet closes with, or nullopt when not taken.
    std::optional<bool> offer(QelPuzzleHostMethod method, const std::string& url);

    std::filesystem::path analyticsFile_;
    UrlOpenerHook openUrl_;
    std::map<QelPuzzleHostMethod, std::string> answers_;
    std::deque<Call> calls_;
    bool loggedIn_ = false;
    bool declined_ = false;
};
