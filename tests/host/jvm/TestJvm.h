// The JVM the JNI host tests share: it runs the Java test host (tests/host/java) and has loaded the
// bridge's natives the way the app does, with System.loadLibrary called from Java.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The test executable links the bridge and exports its symbols; JNI_OnLoad_qelhosttest marks it as
// the statically linked library "qelhosttest", so the VM binds JAVAToCppInterface's native methods
// by their exported Java_... names, as it does in the app's shared library.
class TestJvm {
public:
    // Made on first use, on the calling thread (the tests' main thread), and kept: a process can
    // hold only one VM.
    static TestJvm& get();

    JavaVM* vm() const { return vm_; }
    // Empty when the VM started and the natives loaded; the reason otherwise.
    const std::string& startError() const { return startError_; }

    // HostLog, the Java side's recorder (main thread only).
    void reset();
    void setAnswer(const std::string& method, const std::string& value);
    // Each call since the last take: the method name, then its arguments as text.
    std::vector<std::vector<std::string>> takeCalls();
    // Java threads alive in the main thread group, which attached native threads join.
    int liveThreads();
    // Fire a callback from a new Java thread (joined) or on this thread. Return "" or what the
    // Java side threw.
    std::string fireOnJavaThread(const std::string& callback, bool flag);
    std::string fire(const std::string& callback, bool flag);

private:
    TestJvm();
    // The pending exception as text (cleared), or "".
    std::string takeException();
    jmethodID method(const char* name, const char* signature);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass hostLog_ = nullptr;
    std::string startError_;
};
