// Text between the game (UTF-8) and Java (UTF-16) without JNI's modified UTF-8, which mangles
// characters outside the basic plane and which some VMs reject outright.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

class QelPuzzleJniString {
public:
    // Malformed input (bad bytes, overlong forms, encoded surrogates, unpaired surrogates) becomes
    // U+FFFD rather than failing, so any byte string can cross.
    static std::u16string utf8ToUtf16(std::string_view utf8);
    static std::string utf16ToUtf8(std::u16string_view utf16);

    // A new local reference; nullptr when an exception is pending or the VM is out of memory (the
    // exception is left pending for the caller).
    static jstring toJava(JNIEnv* env, std::string_view utf8);
    // "" for a null string.
    static std::string fromJava(JNIEnv* env, jstring text);
};
