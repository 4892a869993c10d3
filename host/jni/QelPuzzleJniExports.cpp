// The native side of the app's Java host: JNI_OnLoad installs the JNI host, and the static native
// methods of JAVAToCppInterface hand the host's callbacks to the router.
//
// The build passes the host classes (QEL_HOST_ACTIVITY_CLASS, QEL_HOST_INTERFACE_CLASS,
// QEL_HOST_NETWORK_CLASS, slash-separated) and the package already mangled for JNI symbol names
// (QEL_HOST_JNI_PACKAGE, e.g. com_qelpuzzle_app), so the exports follow the package setting.
#include "host/QelPuzzleHost.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "host/jni/QelPuzzleJniHost.h"

#include <jni.h>

#define QEL_JNI_PASTE(prefix, package, name) prefix##package##_JAVAToCppInterface_##name
#define QEL_JNI_EXPAND(prefix, package, name) QEL_JNI_PASTE(prefix, package, name)
// Java_<package>_JAVAToCppInterface_<name>
#define QEL_HOST_CALLBACK(name) QEL_JNI_EXPAND(Java_, QEL_HOST_JNI_PACKAGE, name)

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Kept until the process ends: Java threads may call in until then, and tearing it down at exit
    // would call into a VM that may already be going away.
    static QelPuzzleJniHost* host =
        new QelPuzzleJniHost(vm, {QEL_HOST_ACTIVITY_CLASS, QEL_HOST_INTERFACE_CLASS, QEL_HOST_NETWORK_CLASS});
    QelPuzzleHost::setCurrent(host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onNetworkChange)(JNIEnv*, jclass, jboolean connected) {
    QelPuzzleHostCallbackRouter::getInstance().onNetworkChange(connected != JNI_FALSE);
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onShareClosed)(JNIEnv*, jclass, jboolean result) {
    QelPuzzleHostCallbackRouter::getInstance().onShareClosed(result != JNI_FALSE);
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onMailClosed)(JNIEnv*, jclass, jboolean result) {
    QelPuzzleHostCallbackRouter::getInstance().onMailClosed(result != JNI_FALSE);
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onFacebookLoginSuccessfull)(JNIEnv*, jclass) {
    QelPuzzleHostCallbackRouter::getInstance().onFacebookLoginSuccessfull();
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onFacebookLoginFailed)(JNIEnv*, jclass) {
    QelPuzzleHostCallbackRouter::getInstance().onFacebookLoginFailed();
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onFacebookLoginCancel)(JNIEnv*, jclass) {
    QelPuzzleHostCallbackRouter::getInstance().onFacebookLoginCancel();
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(onShareWithRewardCodeClosed)(JNIEnv*, jclass) {
    QelPuzzleHostCallbackRouter::getInstance().onShareWithRewardCodeClosed();
}

JNIEXPORT void JNICALL QEL_HOST_CALLBACK(handlePromptConsent)(JNIEnv*, jclass) {
    QelPuzzleHostCallbackRouter::getInstance().handlePromptConsent();
}

}  // extern "C"
