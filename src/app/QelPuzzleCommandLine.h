// The game's command-line options and their defaults.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Types.h"

struct QelPuzzleOptions {
    // The device's frame in pixels: what the display set-up reads.
    engine::Size frameSize;
    // Where the preference store and the host stand-in's files live.
    std::string dataDirectory;
    std::string assetsDirectory;
    // Empty: the built-in defaults.
    std::string settingsFile;
    // The device language, as a locale or a two-letter code.
    std::string languageCode;
    bool headless = false;
    std::string scriptFile;
    // --play L-S: the stage to open once the first screen is up (level, stage; both from 1).
    std::optional<std::pair<int, int>> playStage;
    // --facebook-id ID: the identity the desktop host's Facebook login gives; empty for none (the
    // login then fails).
    std::string facebookId;
    bool showHelp = false;
    bool showVersion = false;
};

class QelPuzzleCommandLine {
public:
    // Reads an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // Parses the arguments after the program name; each option takes "--name value" or
    // "--name=value". Returns the options, or a message saying what is wrong. Defaults: the
    // engine's default frame; data in $XDG_DATA_HOME/qelpuzzle (when absolute), else
    // $HOME/.local/share/qelpuzzle, else ./qelpuzzle-data; assets in `defaultAssets`; the language
    // from LC_ALL, LC_MESSAGES or LANG (the first one set; "C" and "POSIX" mean English), always
    // "en" in headless runs. --script needs --headless and --headless needs --script. --help and
    // --version ask for nothing else: the other checks and defaults are skipped.
    static std::variant<QelPuzzleOptions, std::string> parse(const std::vector<std::string>& arguments,
                                                             const Environment& environment,
                                                             const std::string& defaultAssets);

    static std::string usage();
};
