// The receiver of the Java host's callbacks; the game's managers implement it.
#pragma once

// Every call arrives on the main thread: the router hands the queued ones over when the main thread
// drains its queue (the start of a frame), and runs handlePromptConsent at once only when the host
// makes it on the main thread.
class QelPuzzleHostCallbacks {
public:
    virtual ~QelPuzzleHostCallbacks() = default;

    virtual void onNetworkChange(bool connected) = 0;
    virtual void onShareClosed(bool result) = 0;
    virtual void onMailClosed(bool result) = 0;
    virtual void onFacebookLoginSuccessfull() = 0;
    virtual void onFacebookLoginFailed() = 0;
    virtual void onFacebookLoginCancel() = 0;
    virtual void onShareWithRewardCodeClosed() = 0;
    virtual void handlePromptConsent() = 0;
};
