// The deployment values kept out of the code: service hosts, app identifiers, the support address,
// the cloud-save credential.
#pragma once

#include <cstddef>
#include <string>

// A settings file holds `key = value` lines; '#' starts a comment line, blanks around keys and
// values are ignored, a key given twice keeps its last value. Unknown keys and lines without '=' are
// logged (by line number and key only) and skipped. Every key has a default (see
// assets/settings.example). Values are never logged: the cloud-save password is a secret.
class QelPuzzleSettings {
public:
    // Cloud save: off while the host is empty.
    std::string cloudSaveHost;
    std::string cloudSaveAppId = "qelpuzzle";
    std::string cloudSaveUser;
    std::string cloudSavePassword;
    // Help e-mail, the store page that sharing and rating open, and the page whose fetch proves the
    // device is online: none by default, and then the game stays offline and fetches nothing.
    std::string supportEmail = "support@qelpuzzle.example";
    std::string storePage = "https://play.google.com/store/apps/details?id=com.qelpuzzle.app";
    std::string reachabilityPage;
    // The more-apps page: its host, the package id it is asked about, and the URL scheme its script
    // calls back with: kMoreAppsSchemeLength characters, as agreed with the page (the game drops
    // that many and the colon from every callback). A value of another length is logged and the
    // default kept.
    static constexpr std::size_t kMoreAppsSchemeLength = 8;
    std::string moreAppsHost = "https://apps.qelpuzzle.example";
    std::string moreAppsPackageId = "com.qelpuzzle.app";
    std::string moreAppsCallbackScheme = "moreapps";
    // Host of the terms ("/license") and ads-consent ("/ad_consent") pages.
    std::string termsHost = "https://terms.qelpuzzle.example";
    // A PEM file of the certificates HTTPS requests trust instead of the system's; empty for the
    // system store. load() takes a relative path from the settings file's folder.
    std::string caBundle;

    bool isCloudSaveEnabled() const { return !cloudSaveHost.empty(); }

    // The settings the game runs with (the defaults until load() succeeds).
    static const QelPuzzleSettings& current();
    // A settings file is a few hundred bytes; anything larger is not one.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    // Reads `path` over the defaults and makes the result current. Anything but a regular file of at
    // most kMaxFileBytes (a folder, a FIFO, a device, a larger file), a missing or unreadable file is
    // said so in one log line and leaves the defaults current; returns whether the file was read.
    static bool load(const std::string& path);
    // Makes `settings` current (tests set their own; the game loads a file).
    static void makeCurrent(const QelPuzzleSettings& settings);
    // Parses the text of a settings file over the defaults; `source` names it in log lines.
    static QelPuzzleSettings parse(const std::string& text, const std::string& source);
};
