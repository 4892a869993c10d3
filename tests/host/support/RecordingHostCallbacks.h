// A callback receiver for host tests: records each callback with its argument and thread.
#pragma once

#include "host/QelPuzzleHostCallbacks.h"

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

struct ReceivedCallback {
    std::string name;
    std::optional<bool> flag;
    bool operator==(const ReceivedCallback&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReceivedCallback& callback) {
    out << callback.name;
    if (callback.flag) {
        out << '(' << (*callback.flag ? "true" : "false") << ')';
    }
    return out;
}

// Only ever touched from one thread at a time in these tests; the thread ids show which.
class RecordingHostCallbacks final : public QelPuzzleHostCallbacks {
public:
    void onNetworkChange(bool connected) override { add("onNetworkChange", connected); }
    void onShareClosed(bool result) override { add("onShareClosed", result); }
    void onMailClosed(bool result) override { add("onMailClosed", result); }
    void onFacebookLoginSuccessfull() override { add("onFacebookLoginSuccessfull"); }
    void onFacebookLoginFailed() override { add("onFacebookLoginFailed"); }
    void onFacebookLoginCancel() override { add("onFacebookLoginCancel"); }
    void onShareWithRewardCodeClosed() override { add("onShareWithRewardCodeClosed"); }
    void handlePromptConsent() override { add("handlePromptConsent"); }

    std::vector<ReceivedCallback> received;
    std::vector<std::thread::id> threads;

private:
    void add(const char* name, std::optional<bool> flag = std::nullopt) {
        received.push_back({name, flag});
        threads.push_back(std::this_thread::get_id());
    }
};
