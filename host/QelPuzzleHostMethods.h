// The Java host's static methods that the native side calls: owner class, name and JNI signature.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The three host classes; the activity and the package are build settings.
enum class QelPuzzleHostClass { Activity, JAVAToCppInterface, NetworkManager };

// Enumerators carry the Java method names so that logs, recordings and the table read alike.
enum class QelPuzzleHostMethod {
    // Values count up from 0 here, so getAppName is 0 and dismissLoader is 14, and each value
    // doubles as the row number in kQelPuzzleHostMethods. An enumerator added, removed or moved
    // needs the same change in the table, and the array's size of 15 has to follow.
    getAppName,
    getOSVersion,
    getDeviceName,
    currentInternetConnectionStatus,
    loginFacebook,
    checkForLoggedIn,
    checkForDeclined,
    nativeShareMessage,
    nativeShareEMail,
    inviteFriends,
    getFBUserID,
    requestUserData,
    notifyConsent,
    trackEvent,
    dismissLoader,
};

// One row of the table. The strings are literals, so the pointers stay valid for the whole run and
// the table can be built at compile time.
struct QelPuzzleHostMethodInfo {
    // Repeats the row's own position, which lets findHostMethod return it and the static_assert
    // check the order.
    QelPuzzleHostMethod method;
    QelPuzzleHostClass owner;
    const char* name;
    // Has to match the Java declaration exactly, argument types in brackets and the return type
    // after them: trackEvent takes two strings and an int and returns nothing.
    const char* signature;
};

// In enumerator order, so that a method's entry is at its enumerator's index.
inline constexpr std::array<QelPuzzleHostMethodInfo, 15> kQelPuzzleHostMethods{{
    {QelPuzzleHostMethod::getAppName, QelPuzzleHostClass::Activity, "getAppName", "()Ljava/lang/String;"},
    {QelPuzzleHostMethod::getOSVersion, QelPuzzleHostClass::Activity, "getOSVersion", "()Ljava/lang/String;"},
    {QelPuzzleHostMethod::getDeviceName, QelPuzzleHostClass::Activity, "getDeviceName", "()Ljava/lang/String;"},
    {QelPuzzleHostMethod::currentInternetConnectionStatus, QelPuzzleHostClass::NetworkManager,
     "currentInternetConnectionStatus", "()Z"},
    {QelPuzzleHostMethod::loginFacebook, QelPuzzleHostClass::Activity, "loginFacebook", "(I)V"},
    {QelPuzzleHostMethod::checkForLoggedIn, QelPuzzleHostClass::Activity, "checkForLoggedIn", "()Z"},
    {QelPuzzleHostMethod::checkForDeclined, QelPuzzleHostClass::Activity, "checkForDeclined", "()Z"},
    {QelPuzzleHostMethod::nativeShareMessage, QelPuzzleHostClass::Activity, "nativeShareMessage",
     "(Ljava/lang/String;Ljava/lang/String;)V"},
    {QelPuzzleHostMethod::nativeShareEMail, QelPuzzleHostClass::Activity, "nativeShareEMail",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {QelPuzzleHostMethod::inviteFriends, QelPuzzleHostClass::JAVAToCppInterface, "inviteFriends", "()V"},
    {QelPuzzleHostMethod::getFBUserID, QelPuzzleHostClass::JAVAToCppInterface, "getFBUserID",
     "()Ljava/lang/String;"},
    {QelPuzzleHostMethod::requestUserData, QelPuzzleHostClass::JAVAToCppInterface, "requestUserData", "()V"},
    {QelPuzzleHostMethod::notifyConsent, QelPuzzleHostClass::JAVAToCppInterface, "notifyConsent", "(I)V"},
    {QelPuzzleHostMethod::trackEvent, QelPuzzleHostClass::JAVAToCppInterface, "trackEvent",
     "(Ljava/lang/String;Ljava/lang/String;I)V"},
    {QelPuzzleHostMethod::dismissLoader, QelPuzzleHostClass::Activity, "dismissLoader", "()V"},
}};

// A scoped enum does not convert to a number by itself, so the cast is kept in this one place.
constexpr std::size_t hostMethodIndex(QelPuzzleHostMethod method) {
    return static_cast<std::size_t>(method);
}

// Indexes without a range check and relies on each enumerator having its row. The reference points
// into the constant table and stays valid.
constexpr const QelPuzzleHostMethodInfo& describeHostMethod(QelPuzzleHostMethod method) {
    return kQelPuzzleHostMethods[hostMethodIndex(method)];
}

// The method with that exact (case-sensitive) Java name, if any.
constexpr std::optional<QelPuzzleHostMethod> findHostMethod(std::string_view name) {
    for (const QelPuzzleHostMethodInfo& info : kQelPuzzleHostMethods) {
        // Compares the characters, not the pointers, because the left side is a string_view.
        if (name == info.name) {
            return info.method;
        }
    }
    return std::nullopt;
}

// Runs at compile time. With the first two rows swapped, row 0 would hold getOSVersion, whose
// index is 1, and the build would stop. It walks the rows, so an enumerator added at the end still
// needs its row added by hand.
static_assert([] {
    for (std::size_t i = 0; i < kQelPuzzleHostMethods.size(); ++i) {
        if (hostMethodIndex(kQelPuzzleHostMethods[i].method) != i) {
            return false;
        }
    }
    return true;
}(), "kQelPuzzleHostMethods must list the methods in enumerator order");
