// An activity whose methods have the host's names but other signatures (or are not static): the
// native side must find none of them, and records show if it ever called one.
package com.qelpuzzle.host_test;

public final class DecoyActivity {
    private DecoyActivity() {}

    public static CharSequence getAppName() {
        HostLog.record("decoy getAppName");
        return "decoy";
    }

    public String getOSVersion() {
        HostLog.record("decoy getOSVersion");
        return "decoy";
    }

    public static void loginFacebook(long mode) {
        HostLog.record("decoy loginFacebook", mode);
    }

    public static Boolean checkForLoggedIn() {
        HostLog.record("decoy checkForLoggedIn");
        return Boolean.TRUE;
    }

    public static int checkForDeclined() {
        HostLog.record("decoy checkForDeclined");
        return 1;
    }

    public static void nativeShareMessage(String message) {
        HostLog.record("decoy nativeShareMessage", message);
    }

    public static boolean nativeShareEMail(String recipient, String subject, String body) {
        HostLog.record("decoy nativeShareEMail", recipient, subject, body);
        return true;
    }

    public static void dismissLoader(int delay) {
        HostLog.record("decoy dismissLoader", delay);
    }
}
