// Starts the test JVM and drives the Java test host through JNI.
#include "tests/host/jvm/TestJvm.h"

#include "host/jni/QelPuzzleJniString.h"


// Runs one JVM inside the test process and controls the Java test host through static methods of
// HostLog. The constructor creates the VM, finds that class and has it load the statically linked
// library, which brings the VM to this entry point. Later calls convert their text, call HostLog
// and clear any Java exception, so that none is pending for the next call. They share the JNIEnv
// of the thread that created the VM and must be made on that thread.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_qelhosttest(JavaVM* vm, void* reserved) {
    // The bridge's own entry point does the work; a statically linked library must report 1.8.
    const jint version = JNI_OnLoad(vm, reserved);
    return version < 0 ? version : JNI_VERSION_1_8;
}

// LeakSanitizer builds: the VM cannot be destroyed and made again, so what it holds at exit is
// reported unless told otherwise; our own allocations are still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

// Created on first use and shared from then on, because a process cannot create a second VM after
// the first.
TestJvm& TestJvm::get() {
    static TestJvm jvm;
    return jvm;
}

TestJvm::TestJvm() {
    std::string classPath = std::string("-Djava.class.path=") + QEL_TEST_HOST_CLASSPATH;
    std::string checkJni = "-Xcheck:jni";
    // The options point into the two strings above, which must therefore stay alive and unchanged
    // until JNI_CreateJavaVM returns.
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    options[1].optionString = checkJni.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know makes creation fail and so shows up in startError_, instead
    // of being silently dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, &env, &args) != JNI_OK) {
        startError_ = "JNI_CreateJavaVM failed";
        return;
    }
    env_ = static_cast<JNIEnv*>(env);
    const jclass local = env_->FindClass(QEL_TEST_HOST_PACKAGE "/HostLog");
    if (local == nullptr) {
        startError_ = "HostLog not found: " + takeException();
        return;
    }
    // A global reference keeps the class usable after the local one is deleted on the next line.
    hostLog_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    const jstring library = QelPuzzleJniString::toJava(env_, "qelhosttest");
    env_->CallStaticVoidMethod(hostLog_, method("loadNatives", "(Ljava/lang/String;)V"), library);
    env_->DeleteLocalRef(library);
    // Stays empty when loading worked. Otherwise it holds the Java exception's text, which the
    // test fixture reports.
    startError_ = takeException();
}

// Clears the pending Java exception and gives its text. Empty means that nothing was thrown, so a
// thrown exception without usable text gets a placeholder instead.
std::string TestJvm::takeException() {
    const jthrowable thrown = env_->ExceptionOccurred();
    if (thrown == nullptr) {
        return {};
    }
    // Must come before the lookups below, which JNI does not allow while an exception is pending.
    // The local reference keeps the exception object available.
    env_->ExceptionClear();
    const jclass objectClass = env_->FindClass("java/lang/Object");
    const jmethodID toString = env_->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    const auto text = static_cast<jstring>(env_->CallObjectMethod(thrown, toString));
    // toString() runs Java code and can throw as well; that second exception is cleared on the
    // next line.
    std::string result = env_->ExceptionCheck() ? "(exception text unavailable)" : QelPuzzleJniString::fromJava(env_, text);
    env_->ExceptionClear();
    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(objectClass);
    env_->DeleteLocalRef(thrown);
    return result.empty() ? "(exception without text)" : result;
}

// The signature is a JNI descriptor and must match the Java declaration exactly, return type
// included.
jmethodID TestJvm::method(const char* name, const char* signature) {
    return env_->GetStaticMethodID(hostLog_, name, signature);
}

void TestJvm::reset() {
    env_->CallStaticVoidMethod(hostLog_, method("reset", "()V"));
    takeException();
}

void TestJvm::setAnswer(const std::string& methodName, const std::string& value) {
    const jstring javaMethod = QelPuzzleJniString::toJava(env_, methodName);
    const jstring javaValue = QelPuzzleJniString::toJava(env_, value);
    env_->CallStaticVoidMethod(hostLog_, method("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V"),
                               javaMethod, javaValue);
    takeException();
    env_->DeleteLocalRef(javaMethod);
    env_->DeleteLocalRef(javaValue);
}

// Turns the recorded entries into lists of fields, the method name first. If the Java call fails,
// the list is empty, just as when nothing was recorded.
std::vector<std::vector<std::string>> TestJvm::takeCalls() {
    const auto entries =
        static_cast<jobjectArray>(env_->CallStaticObjectMethod(hostLog_, method("takeCalls", "()[Ljava/lang/String;")));
    std::vector<std::vector<std::string>> calls;
    if (!takeException().empty() || entries == nullptr) {
        return calls;
    }
    const jsize count = env_->GetArrayLength(entries);
    for (jsize i = 0; i < count; ++i) {
        const auto entry = static_cast<jstring>(env_->GetObjectArrayElement(entries, i));
        const std::string text = QelPuzzleJniString::fromJava(env_, entry);
        // Released in the loop because this thread does not return to Java, which is when local
        // references would be freed by themselves.
        env_->DeleteLocalRef(entry);
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            // Fields are separated by the character 1F, so "loginFacebook", 1F, "0" becomes two
            // fields. Empty fields are kept: trackEvent with an empty second argument still gives
            // four. For the last field end is npos, and substr stops at the end of the text.
            const std::size_t end = text.find('\x1f', start);
            fields.push_back(text.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        calls.push_back(std::move(fields));
    }
    env_->DeleteLocalRef(entries);
    return calls;
}

int TestJvm::liveThreads() {
    const jint count = env_->CallStaticIntMethod(hostLog_, method("liveThreads", "()I"));
    // A failed call gives -1, which cannot be mistaken for a real thread count.
    return takeException().empty() ? count : -1;
}

// Gives the text of an exception that came back from the Java call, or an empty string if there
// was none.
std::string TestJvm::fireOnJavaThread(const std::string& callback, bool flag) {
    const jstring name = QelPuzzleJniString::toJava(env_, callback);
    env_->CallStaticVoidMethod(hostLog_, method("fireOnJavaThread", "(Ljava/lang/String;Z)V"), name,
                               static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE));
    std::string failure = takeException();
    env_->DeleteLocalRef(name);
    return failure;
}

// Like fireOnJavaThread, but the callback runs on the calling thread, so its direct effects are
// visible on return.
std::string TestJvm::fire(const std::string& callback, bool flag) {
    const jstring name = QelPuzzleJniString::toJava(env_, callback);
    env_->CallStaticVoidMethod(hostLog_, method("fire", "(Ljava/lang/String;Z)V"), name,
                               static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE));
    std::string failure = takeException();
    env_->DeleteLocalRef(name);
    return failure;
}
