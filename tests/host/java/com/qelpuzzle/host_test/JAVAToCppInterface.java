// The host's interface class: its static methods the native side calls, and the native callbacks.
package com.qelpuzzle.host_test;

public final class JAVAToCppInterface {
    private JAVAToCppInterface() {}

    public static native void onNetworkChange(boolean connected);

    public static native void onShareClosed(boolean result);

    public static native void onMailClosed(boolean result);

    public static native void onFacebookLoginSuccessfull();

    public static native void onFacebookLoginFailed();

    public static native void onFacebookLoginCancel();

    public static native void onShareWithRewardCodeClosed();

    public static native void handlePromptConsent();

    public static void inviteFriends() {
        HostLog.record("inviteFriends");
    }

    public static String getFBUserID() {
        HostLog.record("getFBUserID");
        return HostLog.answer("getFBUserID");
    }

    public static void requestUserData() {
        HostLog.record("requestUserData");
    }

    public static void notifyConsent(int consent) {
        HostLog.record("notifyConsent", consent);
    }

    public static void trackEvent(String name, String value, int kind) {
        HostLog.record("trackEvent", name, value, kind);
    }
}
