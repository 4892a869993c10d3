// The app's host interface as far as the native library binds to it: the native callbacks.
package com.qelpuzzle.app;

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
}
