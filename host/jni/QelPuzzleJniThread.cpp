// Attaches native threads that call into Java, and detaches them when they end.
#include "host/jni/QelPuzzleJniThread.h"

#include "engine/base/Log.h"

namespace {

// A thread that ends while still attached keeps a Java thread object alive and can block the VM's
// shutdown, so the one we attached is detached by its thread-exit destructor.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local AttachedThread attachedThread;

// AttachCurrentThread takes JNIEnv** in Android's jni.h and void** in the JDK's; exactly one of these
// overloads compiles against the header in use.
template <typename VM>
auto attachCurrentThread(VM* vm, JNIEnv** env) -> decltype(vm->AttachCurrentThread(env, nullptr)) {
    return vm->AttachCurrentThread(env, nullptr);
}

template <typename VM>
auto attachCurrentThread(VM* vm, JNIEnv** env)
    -> decltype(vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr)) {
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

}  // namespace

JNIEnv* QelPuzzleJniThread::getEnv(JavaVM* vm) {
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (status != JNI_EDETACHED) {
        engine::Log::format("JNI: no environment for this thread (GetEnv returned %d)", static_cast<int>(status));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (attachCurrentThread(vm, &attached) != JNI_OK) {
        engine::Log::write("JNI: attaching this thread to the VM failed");
        return nullptr;
    }
    attachedThread.vm = vm;
    return attached;
}
