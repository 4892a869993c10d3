// The host activity's static methods, as the app's activity offers them.
package com.qelpuzzle.host_test;

public final class HostTestActivity {
    private HostTestActivity() {}

    public static String getAppName() {
        HostLog.record("getAppName");
        return HostLog.answer("getAppName");
    }

    public static String getOSVersion() {
        HostLog.record("getOSVersion");
        return HostLog.answer("getOSVersion");
    }

    public static String getDeviceName() {
        HostLog.record("getDeviceName");
        return HostLog.answer("getDeviceName");
    }

    public static void loginFacebook(int mode) {
        HostLog.record("loginFacebook", mode);
    }

    public static boolean checkForLoggedIn() {
        HostLog.record("checkForLoggedIn");
        return HostLog.answerIsTrue("checkForLoggedIn");
    }

    public static boolean checkForDeclined() {
        HostLog.record("checkForDeclined");
        return HostLog.answerIsTrue("checkForDeclined");
    }

    public static void nativeShareMessage(String message, String subject) {
        HostLog.record("nativeShareMessage", message, subject);
    }

    public static void nativeShareEMail(String recipient, String subject, String body) {
        HostLog.record("nativeShareEMail", recipient, subject, body);
    }

    public static void dismissLoader() {
        HostLog.record("dismissLoader");
    }
}
