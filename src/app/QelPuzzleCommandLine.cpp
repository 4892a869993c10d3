// Option parsing with defaults taken from the environment.
#include "src/app/QelPuzzleCommandLine.h"

#include <optional>
#include <sstream>

#include "engine/platform/FrameOptions.h"

namespace {

// The parser goes through the arguments once, filling the options and returning a message at the
// first mistake; defaults that depend on the environment are worked out after the loop. The
// environment comes in as a function, so the caller decides where variables are read from. An
// unset variable and an empty one both read as an empty string here, and the default helpers then
// move on to their next choice.
std::string fromEnvironment(const QelPuzzleCommandLine::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? value : "";
}

std::string defaultDataDirectory(const QelPuzzleCommandLine::Environment& environment) {
    const std::string xdg = fromEnvironment(environment, "XDG_DATA_HOME");
    // XDG base directories must be absolute; a relative value is ignored.
    if (!xdg.empty() && xdg.front() == '/') {
        return xdg + "/qelpuzzle";
    }
    const std::string home = fromEnvironment(environment, "HOME");
    if (!home.empty()) {
        return home + "/.local/share/qelpuzzle";
    }
    // A relative path, so the folder depends on the directory the game is started from.
    return "qelpuzzle-data";
}

std::string defaultLanguage(const QelPuzzleCommandLine::Environment& environment) {
    // The order is the usual locale precedence, and the first non-empty variable decides: LC_ALL=C
    // with LANG=de_DE.UTF-8 gives "en", not German.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = fromEnvironment(environment, name);
        // The prefix test catches forms with an encoding, such as C.UTF-8. Other locales are
        // returned whole, encoding included.
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
            return "en";
        }
        if (!locale.empty()) {
            return locale;
        }
    }
    return "en";
}

// The option that takes no value and switches this field on; null for any other name.
bool* flagNamed(QelPuzzleOptions& options, const std::string& name) {
    if (name == "--headless") {
        return &options.headless;
    }
    if (name == "--help" || name == "-h") {
        return &options.showHelp;
    }
    if (name == "--version") {
        return &options.showVersion;
    }
    return nullptr;
}

}  // namespace

std::variant<QelPuzzleOptions, std::string> QelPuzzleCommandLine::parse(const std::vector<std::string>& arguments,
                                                                        const Environment& environment,
                                                                        const std::string& defaultAssets) {
    QelPuzzleOptions options;
    options.frameSize = engine::FrameOptions().frameSize;
    options.assetsDirectory = defaultAssets;
    // Kept apart from the options so that "not given" can be told from a given value once the loop
    // is done.
    std::optional<std::string> dataDirectory;
    std::optional<std::string> language;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Split at the first equals sign only, so --data-dir=/a=b keeps /a=b as its value. Names
        // without two leading dashes are left whole.
        if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        if (bool* flag = flagNamed(options, name)) {
            // A switch has no value to read, so --headless=1 is refused rather than taken as on or
            // off.
            if (inlineValue) {
                return name + " takes no value";
            }
            *flag = true;
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = arguments[++i];
        } else {
            return name + " needs a value";
        }
        if (name == "--frame") {
            const auto frame = engine::FrameOptions::parseFrame(value);
            if (!frame) {
                return "--frame takes WxH in pixels or a preset (" + engine::FrameOptions::describePresets() +
                       "), not \"" + value + "\"";
            }
            options.frameSize = *frame;
        } else if (name == "--data-dir") {
            dataDirectory = value;
        } else if (name == "--assets") {
            options.assetsDirectory = value;
        } else if (name == "--settings") {
            options.settingsFile = value;
        } else if (name == "--lang") {
            language = value;
        } else if (name == "--script") {
            options.scriptFile = value;
        } else if (name == "--play") {
            int level = 0;
            int stage = 0;
            char dash = 0;
            std::istringstream text(value);
            // For "3-17" the reads give 3, '-' and 17, and reading the last number reaches the end
            // of the text. "3-17x" stops before the end and is refused, and "3--17" reads -17 as
            // the stage, which is below 1.
            if (!(text >> level >> dash >> stage) || dash != '-' || level < 1 || stage < 1 || !text.eof()) {
                return "--play takes LEVEL-STAGE, both from 1 (for example 3-17), not \"" + value + "\"";
            }
            options.playStage = std::make_pair(level, stage);
        } else if (name == "--facebook-id") {
            options.facebookId = value;
        } else {
            return "unknown option \"" + name + "\"";
        }
        // Reached only by known options, so an unknown name is reported as unknown even with an
        // empty value. The empty value is already stored, but the returned message takes the place
        // of the options.
        if (value.empty()) {
            return name + " needs a value";
        }
    }
    // Mistakes found in the loop are still reported before help or version. The data directory and
    // language stay empty in the options returned here.
    if (options.showHelp || options.showVersion) {
        return options;
    }
    // Both sides are booleans, so the test is true when exactly one of the two was given:
    // --headless alone compares true with false.
    if (options.headless != !options.scriptFile.empty()) {
        return "--headless and --script FILE go together";
    }
    // The default is worked out even when --data-dir was given, but the given value wins.
    options.dataDirectory = dataDirectory.value_or(defaultDataDirectory(environment));
    // A headless run ignores the locale variables, so its language does not change from one
    // machine to another; an explicit --lang still counts.
    options.languageCode = language.value_or(options.headless ? "en" : defaultLanguage(environment));
    return options;
}

// The preset list comes from the same function as the --frame error message, so those two agree.
// The rest is written by hand and has to be kept in step with the names and defaults in parse.
std::string QelPuzzleCommandLine::usage() {
    return "usage: qelpuzzle [--frame WxH] [--data-dir DIR] [--assets DIR] [--settings FILE] [--lang CODE]\n"
           "                 [--headless --script FILE] [--play L-S] [--facebook-id ID]\n"
           "       qelpuzzle --version | --help\n"
           "  --frame WxH      the device frame in pixels, or a preset (" +
           engine::FrameOptions::describePresets() +
           ")\n"
           "  --data-dir DIR   where the preferences and the host's files are kept\n"
           "                   (default $XDG_DATA_HOME/qelpuzzle or ~/.local/share/qelpuzzle)\n"
           "  --assets DIR     the asset root (holding res/, SD/ and HD/; default: the installed\n"
           "                   assets beside the program, else those of the tree it was built in)\n"
           "  --settings FILE  deployment settings (see assets/settings.example)\n"
           "  --lang CODE      the device language (default from the environment; en when headless)\n"
           "  --headless --script FILE   run without a window under a script\n"
           "  --play L-S       open stage S of level L once the first screen is up\n"
           "  --facebook-id ID the identity the desktop stand-in's Facebook login gives (none: it fails)\n";
}
