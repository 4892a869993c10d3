// Reading the settings file.
#include "src/services/QelPuzzleSettings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

namespace {

// Reads key = value text into a settings object and keeps one such object as current for the whole
// program. load() checks the path, reads the whole file, lets parse() fill a fresh object line by
// line and only then replaces the current one. Every failure returns before that replacement, so a
// failed load leaves the earlier values in force.
QelPuzzleSettings& currentSettings() {
    static QelPuzzleSettings settings;
    return settings;
}

std::string trimmed(const std::string& text) {
    // The carriage return counts as a blank because getline removes only the newline; otherwise
    // values from a file with Windows line ends would carry a trailing "\r".
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Maps a key to the member it sets, as a pointer into the given object, valid only while that
// object lives. Returns null for an unknown key; keys are compared with case. A new setting needs
// a row in this table to be readable from a file.
std::string* field(QelPuzzleSettings& settings, const std::string& key) {
    struct Entry {
        const char* key;
        std::string QelPuzzleSettings::*member;
    };
    static const Entry kEntries[] = {
        {"cloudSaveHost", &QelPuzzleSettings::cloudSaveHost},
        {"cloudSaveAppId", &QelPuzzleSettings::cloudSaveAppId},
        {"cloudSaveUser", &QelPuzzleSettings::cloudSaveUser},
        {"cloudSavePassword", &QelPuzzleSettings::cloudSavePassword},
        {"supportEmail", &QelPuzzleSettings::supportEmail},
        {"storePage", &QelPuzzleSettings::storePage},
        {"reachabilityPage", &QelPuzzleSettings::reachabilityPage},
        {"moreAppsHost", &QelPuzzleSettings::moreAppsHost},
        {"moreAppsPackageId", &QelPuzzleSettings::moreAppsPackageId},
        {"moreAppsCallbackScheme", &QelPuzzleSettings::moreAppsCallbackScheme},
        {"termsHost", &QelPuzzleSettings::termsHost},
        {"caBundle", &QelPuzzleSettings::caBundle},
    };
    for (const Entry& entry : kEntries) {
        if (key == entry.key) {
            return &(settings.*entry.member);
        }
    }
    return nullptr;
}

}  // namespace

const QelPuzzleSettings& QelPuzzleSettings::current() {
    return currentSettings();
}

QelPuzzleSettings QelPuzzleSettings::parse(const std::string& text, const std::string& source) {
    QelPuzzleSettings settings;
    std::istringstream lines(text);
    std::string line;
    // The number also counts blank, comment and skipped lines, so log entries match the line
    // numbers in an editor.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            engine::Log::format("Settings %s:%d: not a key = value line; skipped", source.c_str(), number);
            continue;
        }
        const std::string key = trimmed(content.substr(0, equals));
        std::string* value = field(settings, key);
        if (value == nullptr) {
            engine::Log::format("Settings %s:%d: unknown key \"%s\"; skipped", source.c_str(), number,
                                engine::Log::escaped(key).c_str());
            continue;
        }
        // Nothing after the '=' gives an empty value, which replaces the default; only the scheme
        // below refuses it.
        std::string read = trimmed(content.substr(equals + 1));
        // The field's address tells which key was read. "moreapps" has 8 characters and is taken;
        // "apps" has 4 and is skipped.
        if (value == &settings.moreAppsCallbackScheme && read.size() != kMoreAppsSchemeLength) {
            engine::Log::format("Settings %s:%d: \"%s\" must be %zu characters long; the default is kept",
                                source.c_str(), number, key.c_str(), kMoreAppsSchemeLength);
            continue;
        }
        *value = std::move(read);
    }
    return settings;
}

void QelPuzzleSettings::makeCurrent(const QelPuzzleSettings& settings) {
    currentSettings() = settings;
}

bool QelPuzzleSettings::load(const std::string& path) {
    std::error_code error;
    // A folder opens like a file and reads as empty, which would pass for a file of no settings.
    if (std::filesystem::is_directory(path, error)) {
        engine::Log::format("Settings: %s is a folder, not a settings file; using the defaults", path.c_str());
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::format("Settings: %s cannot be read (%s); using the defaults", path.c_str(), std::strerror(errno));
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Tests the file and not the text stream: an empty file makes the insertion fail on the text
    // stream only, and it counts as a successful load of the defaults.
    if (file.bad()) {
        engine::Log::format("Settings: reading %s failed; using the defaults", path.c_str());
        return false;
    }
    // parse() starts from the defaults, so keys set by an earlier load do not survive. The object
    // is assigned in place, so references from current() stay valid and see the new values.
    currentSettings() = parse(text.str(), path);
    const auto permissions = std::filesystem::status(path, error).permissions();
    const auto othersMayRead = std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    // Only a warning; the settings are already current. Mode 644 has the group and others read
    // bits and is logged, 600 has neither. An empty password or a failed status query skips the
    // check.
    if (!error && !currentSettings().cloudSavePassword.empty() &&
        (permissions & othersMayRead) != std::filesystem::perms::none) {
        engine::Log::format("Settings: %s holds the cloud-save credential and other users may read it "
                            "(chmod 600 it)", path.c_str());
    }
    return true;
}
