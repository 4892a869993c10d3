// Loads the game's native library as the app does (System.loadLibrary, found on java.library.path)
// and calls every native callback once: each must be bound, or the VM throws UnsatisfiedLinkError.
package com.qelpuzzle.app;

public final class LoadGameLibrary {
    private LoadGameLibrary() {}

    public static void main(String[] arguments) {
        System.loadLibrary("qelpuzzle");
        JAVAToCppInterface.onNetworkChange(true);
        JAVAToCppInterface.onShareClosed(false);
        JAVAToCppInterface.onMailClosed(false);
        JAVAToCppInterface.onFacebookLoginSuccessfull();
        JAVAToCppInterface.onFacebookLoginFailed();
        JAVAToCppInterface.onFacebookLoginCancel();
        JAVAToCppInterface.onShareWithRewardCodeClosed();
        JAVAToCppInterface.handlePromptConsent();
        System.out.println("libqelpuzzle loaded, its 8 callbacks bound");
    }
}
