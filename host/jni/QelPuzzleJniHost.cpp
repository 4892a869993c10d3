// Static host calls through JNI, with the missing-method and exception fallbacks.
#include "host/jni/QelPuzzleJniHost.h"

#include "engine/base/Log.h"
#include "host/jni/QelPuzzleJniString.h"
#include "host/jni/QelPuzzleJniThread.h"

#include <cstddef>

namespace {

// Enough for the strings of any one call.
constexpr jint kLocalFrameCapacity = 8;

// The constructor looks up the three host classes and the methods in kQelPuzzleHostMethods once,
// filling classes_ and targets_. Later calls go through invoke, which finds the target by the
// method's index, gets the calling thread's environment, opens a local frame and runs the lambda
// it was given. The private call helpers cover the common argument and result shapes, while the
// methods that send strings give invoke their own lambda. A failed lookup leaves a null slot, and
// that null is what makes later calls skip.
std::size_t classIndex(QelPuzzleHostClass owner) { return static_cast<std::size_t>(owner); }

}  // namespace

QelPuzzleJniHost::QelPuzzleJniHost(JavaVM* vm, const QelPuzzleJniHostClasses& classes) : vm_(vm) {
    JNIEnv* env = QelPuzzleJniThread::getEnv(vm_);
    if (env == nullptr) {
        engine::Log::write("JNI host: no Java environment; every host call is skipped");
        return;
    }
    // The order has to follow the values of QelPuzzleHostClass: classIndex(info.owner) picks from
    // both this array and classes_, so a swap would look methods up in the wrong class.
    const std::array<const std::string*, 3> names{&classes.activity, &classes.javaToCppInterface,
                                                  &classes.networkManager};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const jclass local = env->FindClass(names[i]->c_str());
        if (local == nullptr) {
            // A failed FindClass leaves a Java exception pending, and most JNI functions must not
            // be called until it is cleared, including the lookups in the next round of this loop.
            env->ExceptionClear();
            engine::Log::format("JNI host: class %s not found; its calls are skipped", names[i]->c_str());
            continue;
        }
        // FindClass gives a local reference, valid only on this thread and until control returns
        // to Java. The global one lets any thread use the class later and keeps it loaded.
        classes_[i] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    for (const QelPuzzleHostMethodInfo& info : kQelPuzzleHostMethods) {
        const jclass owner = classes_[classIndex(info.owner)];
        // The missing class was logged above, so its methods are passed over without a line for
        // each.
        if (owner == nullptr) {
            continue;
        }
        const jmethodID id = env->GetStaticMethodID(owner, info.name, info.signature);
        if (id == nullptr) {
            env->ExceptionClear();
            engine::Log::format("JNI host: static method %s.%s%s not found; calls to it are skipped",
                                names[classIndex(info.owner)]->c_str(), info.name, info.signature);
            continue;
        }
        // The owner here is borrowed from classes_, not a second reference. The method ID stays
        // valid for as long as that global reference keeps the class loaded.
        targets_[hostMethodIndex(info.method)] = {owner, id};
    }
}

QelPuzzleJniHost::~QelPuzzleJniHost() {
    JNIEnv* env = QelPuzzleJniThread::getEnv(vm_);
    if (env == nullptr) {
        return;
    }
    // References are released through classes_, where each appears once. The same reference can
    // stand in many entries of targets_, so deleting from there would free it repeatedly.
    for (const jclass owner : classes_) {
        if (owner != nullptr) {
            env->DeleteGlobalRef(owner);
        }
    }
}

// The lambda runs before invoke returns, so callers may capture locals and parameters by
// reference.
template <typename Call>
bool QelPuzzleJniHost::invoke(QelPuzzleHostMethod method, Call&& call) {
    const Target& target = targets_[hostMethodIndex(method)];
    // Tested before getEnv, so a call to a missing method does not attach the thread to the VM for
    // nothing.
    if (target.id == nullptr) {
        return false;
    }
    JNIEnv* env = QelPuzzleJniThread::getEnv(vm_);
    if (env == nullptr) {
        return false;
    }
    // On failure no frame was pushed, so this path clears the pending exception and returns
    // without reaching PopLocalFrame.
    if (env->PushLocalFrame(kLocalFrameCapacity) != JNI_OK) {
        env->ExceptionClear();
        engine::Log::format("JNI host: no room for the call to %s; skipped", describeHostMethod(method).name);
        return false;
    }
    call(env, target.owner, target.id);
    // The outcome is kept in a variable because clearing the exception erases the only sign of it,
    // and the frame still has to be popped before returning.
    const bool threw = env->ExceptionCheck() == JNI_TRUE;
    if (threw) {
        env->ExceptionClear();
        engine::Log::format("JNI host: %s threw; its result is ignored", describeHostMethod(method).name);
    }
    // This frees the local references made by the lambda, so anything it wants to keep must
    // already be copied into C++ values. Passing nullptr means that no reference is carried out of
    // the frame.
    env->PopLocalFrame(nullptr);
    return !threw;
}

std::string QelPuzzleJniHost::callString(QelPuzzleHostMethod method) {
    std::string result;
    const bool done = invoke(method, [&result](JNIEnv* env, jclass owner, jmethodID id) {
        const auto text = static_cast<jstring>(env->CallStaticObjectMethod(owner, id));
        // After a throw the returned reference means nothing and the string functions may not be
        // called. The exception stays pending here so that invoke can see, log and clear it.
        if (env->ExceptionCheck() == JNI_FALSE) {
            result = QelPuzzleJniString::fromJava(env, text);
        }
    });
    // An exception raised while the text is being read also makes done false, so a partly read
    // result is dropped.
    return done ? result : std::string();
}

bool QelPuzzleJniHost::callBoolean(QelPuzzleHostMethod method) {
    bool result = false;
    const bool done = invoke(method, [&result](JNIEnv* env, jclass owner, jmethodID id) {
        result = env->CallStaticBooleanMethod(owner, id) == JNI_TRUE;
    });
    // False covers both a Java answer of false and a call that was skipped or threw; callers
    // cannot tell these apart.
    return done && result;
}

bool QelPuzzleJniHost::callVoid(QelPuzzleHostMethod method) {
    return invoke(method, [](JNIEnv* env, jclass owner, jmethodID id) { env->CallStaticVoidMethod(owner, id); });
}

// For static methods that take one int and return void. The variadic JNI call does not check its
// arguments, so the signature in the method table has to agree with this shape.
bool QelPuzzleJniHost::callInt(QelPuzzleHostMethod method, int value) {
    return invoke(method, [value](JNIEnv* env, jclass owner, jmethodID id) {
        env->CallStaticVoidMethod(owner, id, static_cast<jint>(value));
    });
}

std::string QelPuzzleJniHost::getAppName() { return callString(QelPuzzleHostMethod::getAppName); }

std::string QelPuzzleJniHost::getOSVersion() { return callString(QelPuzzleHostMethod::getOSVersion); }

std::string QelPuzzleJniHost::getDeviceName() { return callString(QelPuzzleHostMethod::getDeviceName); }

bool QelPuzzleJniHost::currentInternetConnectionStatus() {
    return callBoolean(QelPuzzleHostMethod::currentInternetConnectionStatus);
}

void QelPuzzleJniHost::loginFacebook(int mode) { callInt(QelPuzzleHostMethod::loginFacebook, mode); }

bool QelPuzzleJniHost::checkForLoggedIn() { return callBoolean(QelPuzzleHostMethod::checkForLoggedIn); }

bool QelPuzzleJniHost::checkForDeclined() { return callBoolean(QelPuzzleHostMethod::checkForDeclined); }

std::string QelPuzzleJniHost::getFBUserID() { return callString(QelPuzzleHostMethod::getFBUserID); }

void QelPuzzleJniHost::inviteFriends() { callVoid(QelPuzzleHostMethod::inviteFriends); }

bool QelPuzzleJniHost::nativeShareMessage(const std::string& message, const std::string& subject) {
    return invoke(QelPuzzleHostMethod::nativeShareMessage, [&](JNIEnv* env, jclass owner, jmethodID id) {
        const jstring javaMessage = QelPuzzleJniString::toJava(env, message);
        const jstring javaSubject = QelPuzzleJniString::toJava(env, subject);
        // If the first conversion fails, its exception is still pending and toJava returns null
        // for the second as well. The Java call is then left out, and invoke reports false because
        // of that exception. True means only that the Java method returned without throwing.
        if (javaMessage != nullptr && javaSubject != nullptr) {
            env->CallStaticVoidMethod(owner, id, javaMessage, javaSubject);
        }
    });
}

bool QelPuzzleJniHost::nativeShareEMail(const std::string& recipient, const std::string& subject,
                                        const std::string& body) {
    return invoke(QelPuzzleHostMethod::nativeShareEMail, [&](JNIEnv* env, jclass owner, jmethodID id) {
        const jstring javaRecipient = QelPuzzleJniString::toJava(env, recipient);
        const jstring javaSubject = QelPuzzleJniString::toJava(env, subject);
        const jstring javaBody = QelPuzzleJniString::toJava(env, body);
        // One test after all three conversions is enough, because toJava does nothing once an
        // exception is pending. With a failed subject, for example, the body is null too and Java
        // is not called.
        if (javaRecipient != nullptr && javaSubject != nullptr && javaBody != nullptr) {
            env->CallStaticVoidMethod(owner, id, javaRecipient, javaSubject, javaBody);
        }
    });
}

void QelPuzzleJniHost::requestUserData() { callVoid(QelPuzzleHostMethod::requestUserData); }

void QelPuzzleJniHost::notifyConsent(int consent) { callInt(QelPuzzleHostMethod::notifyConsent, consent); }

void QelPuzzleJniHost::trackEvent(const std::string& name, const std::string& value, int kind) {
    invoke(QelPuzzleHostMethod::trackEvent, [&](JNIEnv* env, jclass owner, jmethodID id) {
        const jstring javaName = QelPuzzleJniString::toJava(env, name);
        const jstring javaValue = QelPuzzleJniString::toJava(env, value);
        if (javaName != nullptr && javaValue != nullptr) {
            // The result of invoke is dropped, so a skipped or failed event shows only in the log.
            env->CallStaticVoidMethod(owner, id, javaName, javaValue, static_cast<jint>(kind));
        }
    });
}

void QelPuzzleJniHost::dismissLoader() { callVoid(QelPuzzleHostMethod::dismissLoader); }
