// The test side of the Java host: records every host call, holds the answers, fires callbacks.
package com.qelpuzzle.host_test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public final class HostLog {
    // Separates a call's method name and arguments in one recorded entry.
    private static final char SEPARATOR = '\u001f';
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private HostLog() {}

    // Loaded from here, not from native code, so that the library belongs to this class loader,
    // the one that defines JAVAToCppInterface and its native methods.
    public static void loadNatives(String library) {
        System.loadLibrary(library);
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
    }

    // The answer "throw" makes the method throw after recording the call.
    public static synchronized void setAnswer(String method, String value) {
        answers.put(method, value);
    }

    // Native threads attached to the VM count as live Java threads until they are detached.
    public static int liveThreads() {
        return Thread.activeCount();
    }

    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    static synchronized void record(String method, Object... args) {
        StringBuilder entry = new StringBuilder(method);
        for (Object arg : args) {
            entry.append(SEPARATOR).append(arg);
        }
        calls.add(entry.toString());
        if ("throw".equals(answers.get(method))) {
            throw new IllegalStateException(method + " was told to throw");
        }
    }

    static synchronized String answer(String method) {
        return answers.get(method);
    }

    static boolean answerIsTrue(String method) {
        return Boolean.parseBoolean(answer(method));
    }

    // Fires a callback from a new Java thread, the way the host's watchers and sheets do, and waits
    // for it; whatever the callback throws is thrown here.
    public static void fireOnJavaThread(String callback, boolean flag) throws Throwable {
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                fire(callback, flag);
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "host-callback");
        thread.start();
        thread.join();
        if (failure[0] != null) {
            throw failure[0];
        }
    }

    // Fires a callback on the calling thread (the host makes handlePromptConsent on the main thread).
    public static void fire(String callback, boolean flag) {
        switch (callback) {
            case "onNetworkChange":
                JAVAToCppInterface.onNetworkChange(flag);
                break;
            case "onShareClosed":
                JAVAToCppInterface.onShareClosed(flag);
                break;
            case "onMailClosed":
                JAVAToCppInterface.onMailClosed(flag);
                break;
            case "onFacebookLoginSuccessfull":
                JAVAToCppInterface.onFacebookLoginSuccessfull();
                break;
            case "onFacebookLoginFailed":
                JAVAToCppInterface.onFacebookLoginFailed();
                break;
            case "onFacebookLoginCancel":
                JAVAToCppInterface.onFacebookLoginCancel();
                break;
            case "onShareWithRewardCodeClosed":
                JAVAToCppInterface.onShareWithRewardCodeClosed();
                break;
            case "handlePromptConsent":
                JAVAToCppInterface.handlePromptConsent();
                break;
            default:
                throw new IllegalArgumentException("no host callback " + callback);
        }
    }
}
