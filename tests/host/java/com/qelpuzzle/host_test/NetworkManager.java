// The host's connectivity watcher.
package com.qelpuzzle.host_test;

public final class NetworkManager {
    private NetworkManager() {}

    public static boolean currentInternetConnectionStatus() {
        HostLog.record("currentInternetConnectionStatus");
        return HostLog.answerIsTrue("currentInternetConnectionStatus");
    }
}
