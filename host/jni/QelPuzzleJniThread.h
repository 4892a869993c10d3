// The JNI environment of the calling thread.
#pragma once

#include <jni.h>

class QelPuzzleJniThread {
public:
    // The calling thread's environment. A thread the VM does not know yet is attached, and detached
    // again when it ends. nullptr (logged) when the VM refuses.
    static JNIEnv* getEnv(JavaVM* vm);
};
