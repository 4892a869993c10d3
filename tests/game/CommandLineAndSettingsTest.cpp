// The game's options with their environment defaults, the settings file, and `pref` values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include "GameTestFixture.h"
#include "engine/base/Log.h"
#include "src/app/QelPuzzleCommandLine.h"
#include "src/scripting/QelPuzzleScriptCommands.h"
#include "src/services/QelPuzzleSettings.h"

namespace {

using Environment = std::map<std::string, std::string>;

// Environment variables come from the map through a lookup callback, so no result depends on the
// HOME or LANG of the machine running the tests. A name absent from the map yields null, as getenv
// does for an unset variable. The variant holds either the options or the reason the command line
// was refused.
std::variant<QelPuzzleOptions, std::string> parse(const std::vector<std::string>& arguments,
                                                  const Environment& environment = {}) {
    return QelPuzzleCommandLine::parse(
        arguments,
        [&environment](const char* name) -> const char* {
            const auto entry = environment.find(name);
            // Points into the map's own string, which stays valid for the whole parse because the
            // lambda holds the map by reference.
            return entry != environment.end() ? entry->second.c_str() : nullptr;
        },
        "/assets");
}

// For command lines that must be accepted. A refusal is recorded with ADD_FAILURE, since the
// ASSERT macros need a function returning void, and default options come back so the caller's
// checks still run.
QelPuzzleOptions options(const std::vector<std::string>& arguments, const Environment& environment = {}) {
    auto parsed = parse(arguments, environment);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *problem;
        return {};
    }
    return std::get<QelPuzzleOptions>(parsed);
}

// Both spellings are mixed in one line, and --headless stands directly before --script: it is a
// flag, so the parser must not swallow the next argument as its value.
TEST(CommandLine, EveryOptionTakesASeparateOrAnInlineValue) {
    const QelPuzzleOptions o = options({"--frame", "1080x2400", "--data-dir=/d", "--assets", "/a", "--settings=/s",
                                        "--lang", "sv", "--headless", "--script", "run.qps", "--facebook-id=10157"});
    EXPECT_EQ(o.frameSize, engine::Size(1080.0f, 2400.0f));
    EXPECT_EQ(o.dataDirectory, "/d");
    EXPECT_EQ(o.assetsDirectory, "/a");
    EXPECT_EQ(o.settingsFile, "/s");
    EXPECT_EQ(o.languageCode, "sv");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "run.qps");
    EXPECT_EQ(o.facebookId, "10157");
}

// An absolute XDG_DATA_HOME wins over HOME. A relative one is passed over, as the XDG base
// directory rules ask, and the folder then falls back to .local/share under HOME.
TEST(CommandLine, DataGoesToTheXdgDataHomeThenUnderHome) {
    EXPECT_EQ(options({}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}).dataDirectory, "/x/qelpuzzle");
    EXPECT_EQ(options({}, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}).dataDirectory,
              "/h/.local/share/qelpuzzle");
    EXPECT_EQ(options({}, {{"HOME", "/h"}}).dataDirectory, "/h/.local/share/qelpuzzle");
    EXPECT_EQ(options({}).assetsDirectory, "/assets");
}

// LC_ALL outranks LANG, and the locale is handed on whole ("de_DE.UTF-8"), not cut down to its
// language. The C locale names no language and gives "en", as does an empty environment. A
// headless run ignores the locale, so its language changes only through --lang.
TEST(CommandLine, TheLanguageComesFromTheLocaleExceptInHeadlessRuns) {
    EXPECT_EQ(options({}, {{"LANG", "de_DE.UTF-8"}}).languageCode, "de_DE.UTF-8");
    EXPECT_EQ(options({}, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}).languageCode, "fr_FR.UTF-8");
    EXPECT_EQ(options({}, {{"LANG", "C.UTF-8"}}).languageCode, "en");
    EXPECT_EQ(options({}).languageCode, "en");
    EXPECT_EQ(options({"--headless", "--script", "s"}, {{"LANG", "de_DE.UTF-8"}}).languageCode, "en");
    EXPECT_EQ(options({"--headless", "--script", "s", "--lang", "es"}).languageCode, "es");
}

// Calls parse directly because a refusal is the expected outcome here, which options would report
// as a failure. The cases are a size not of the form 1080x2400, a missing value, --script and
// --headless each without the other, an unknown option, an empty inline value, and values given to
// flags that take none.
TEST(CommandLine, MistakesAreRefusedWithAReason) {
    for (const std::vector<std::string>& wrong :
         std::vector<std::vector<std::string>>{{"--frame", "wide"}, {"--frame"}, {"--script", "s"}, {"--headless"},
                                               {"--colour", "red"}, {"--data-dir="}, {"--headless=yes"},
                                               {"--version=2"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(parse(wrong))) << wrong.front();
    }
}

TEST(CommandLine, VersionAndHelpAskForNothingElse) {
    EXPECT_TRUE(options({"--version"}).showVersion);
    // --headless alone is refused otherwise.
    EXPECT_TRUE(options({"--headless", "--version"}).showVersion);
    EXPECT_TRUE(options({"--headless", "-h"}).showHelp);
}

TEST(Settings, DefaultsLeaveCloudSaveOff) {
    const QelPuzzleSettings defaults;
    EXPECT_FALSE(defaults.isCloudSaveEnabled());
    EXPECT_FALSE(defaults.supportEmail.empty());
    EXPECT_EQ(defaults.reachabilityPage, "") << "no page to fetch until one is configured";
}

// The echo is off because the bad lines are deliberate, and the log is cleared first so that the
// count below covers this parse alone.
TEST(Settings, AFileOverridesTheKeysItNamesAndLogsNoValue) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    // Each line tries one rule: a comment, blanks around key and value, a carriage return before
    // the line end, a key given twice, a misspelt key and a line without an equals sign.
    const QelPuzzleSettings settings = QelPuzzleSettings::parse("# deployment\n"
                                                                "cloudSaveHost = saves.example.org \n"
                                                                "cloudSavePassword=s3cret-value\r\n"
                                                                "supportEmail = first@example.org\n"
                                                                "supportEmail = help@example.org\n"
                                                                "cloudSavePasword = s3cret-typo\n"
                                                                "no equals sign s3cret-line\n",
                                                                "test.conf");
    EXPECT_TRUE(settings.isCloudSaveEnabled());
    EXPECT_EQ(settings.cloudSaveHost, "saves.example.org");
    EXPECT_EQ(settings.cloudSavePassword, "s3cret-value");
    // Of two lines with the same key the later one counts.
    EXPECT_EQ(settings.supportEmail, "help@example.org");
    // A key the file does not name keeps its default, read here from a fresh object so that the
    // test need not repeat the value.
    EXPECT_EQ(settings.cloudSaveAppId, QelPuzzleSettings().cloudSaveAppId);
    const auto lines = engine::Log::lines();
    // Seven lines of input leave two in the log. The same marker text is part of the password, of
    // the misspelt key's value and of the line without an equals sign, so a message quoting one of
    // them would be caught in the loop.
    EXPECT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
    // The echo switch is shared by the whole process, so it is turned back on for the tests that
    // follow.
    engine::Log::setEchoToStderr(true);
}

// The game drops the scheme's 8 characters and the colon from every callback of the more-apps page.
TEST(Settings, AMoreAppsSchemeOfAnotherLengthIsRefusedAndTheDefaultKept) {
    const QelPuzzleSettings defaults;
    // Ties the built-in default to the required length. It stands before the echo is switched off,
    // so a fatal failure here leaves nothing to restore.
    ASSERT_EQ(defaults.moreAppsCallbackScheme.size(), QelPuzzleSettings::kMoreAppsSchemeLength);
    engine::Log::setEchoToStderr(false);
    // Nine, five and zero characters: too long, too short and empty. Each is refused with one log
    // line, so the log is cleared on every pass.
    for (const char* scheme : {"qelpuzzle", "short", ""}) {
        SCOPED_TRACE(scheme);
        engine::Log::clear();
        const QelPuzzleSettings settings =
            QelPuzzleSettings::parse(std::string("moreAppsCallbackScheme = ") + scheme + "\n", "test.conf");
        EXPECT_EQ(settings.moreAppsCallbackScheme, defaults.moreAppsCallbackScheme);
        EXPECT_EQ(engine::Log::lines().size(), 1u);
    }
    // Exactly eight characters, so the value is taken.
    EXPECT_EQ(QelPuzzleSettings::parse("moreAppsCallbackScheme = qelapps1\n", "test.conf").moreAppsCallbackScheme,
              "qelapps1");
    engine::Log::setEchoToStderr(true);
}

TEST(Settings, UnknownKeysAreQuotedWithTheirControlCharactersEscaped) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    // Printed raw, the escape byte followed by [2J would clear a terminal showing the log. The
    // expected text holds the byte as the four printable characters \x1b, and names the source and
    // line number in front.
    QelPuzzleSettings::parse("termsHost\x1b[2J = x\n", "test.conf");
    EXPECT_EQ(engine::Log::lines(),
              std::vector<std::string>{"Settings test.conf:1: unknown key \"termsHost\\x1b[2J\"; skipped"});
    engine::Log::setEchoToStderr(true);
}

// Only a regular file of at most 64 KiB is read: a FIFO would block the launch, a device or a huge
// file would be read without end.
TEST(Settings, AnythingButASmallRegularFileIsSaidSoInOneLineAndTheDefaultsStay) {
    engine::Log::setEchoToStderr(false);
    // The process id keeps test processes running side by side out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qel-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string line = "termsHost = https://read.example\n";
    const std::string atLimit = (folder / "at-limit.conf").string();
    // The setting line is 33 bytes, so 65536 - 33 - 1 = 65502 padding characters and the final
    // newline bring the file to exactly 64 KiB. The padding starts with # and is therefore one
    // long comment. The temporary stream closes at the end of the statement, so the file is
    // complete before it is loaded.
    std::ofstream(atLimit) << line << std::string(QelPuzzleSettings::kMaxFileBytes - line.size() - 1, '#') << '\n';
    const std::string pastLimit = (folder / "past-limit.conf").string();
    // One padding character more than above: 65537 bytes, the smallest size that must be refused.
    std::ofstream(pastLimit) << line << std::string(QelPuzzleSettings::kMaxFileBytes - line.size(), '#') << '\n';
    const auto refused = [](const std::string& path, const char* why) {
        return "Settings: " + path + " " + why + ", not a settings file; using the defaults";
    };
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {folder.string(), refused(folder.string(), "is not a regular file")},
        {fifo, refused(fifo, "is not a regular file")},
        {"/dev/zero", refused("/dev/zero", "is not a regular file")},
        {pastLimit, refused(pastLimit, "is larger than 64 KiB")},
        {(folder / "no-such-settings.conf").string(),
         "Settings: " + (folder / "no-such-settings.conf").string() +
             " cannot be read (No such file or directory); using the defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Puts the defaults back before each load, so that the check of termsHost below starts
        // from a known state.
        QelPuzzleSettings::makeCurrent({});
        engine::Log::clear();
        EXPECT_FALSE(QelPuzzleSettings::load(c.path));
        EXPECT_EQ(engine::Log::lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(QelPuzzleSettings::current().termsHost, QelPuzzleSettings().termsHost);
    }
    // The limit itself is still allowed, and the setting ahead of the padding takes effect.
    EXPECT_TRUE(QelPuzzleSettings::load(atLimit));
    EXPECT_EQ(QelPuzzleSettings::current().termsHost, "https://read.example");
    // The current settings outlive this test, so the value just loaded must not reach the next
    // one.
    QelPuzzleSettings::makeCurrent({});
    std::filesystem::remove_all(folder);
    engine::Log::setEchoToStderr(true);
}

// A game started from a menu or by the phone's activity has no working folder worth the name.
TEST(Settings, ARelativeCaBundleLiesBesideTheSettingsFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qel-settings-ca-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "settings").string();
    const struct {
        const char* given;
        std::string taken;
    } cases[] = {
        {"res/cacert.pem", (folder / "res/cacert.pem").string()},
        {"/etc/ssl/certs/ca-certificates.crt", "/etc/ssl/certs/ca-certificates.crt"},
        {"", ""},
    };
    // A relative path is joined to the folder of the settings file, an absolute one is taken as
    // written, and an empty one stays empty instead of turning into the folder itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Each pass truncates and rewrites the same file. The temporary stream closes with the
        // statement, before load opens it.
        std::ofstream(file) << "caBundle = " << c.given << "\n";
        ASSERT_TRUE(QelPuzzleSettings::load(file));
        EXPECT_EQ(QelPuzzleSettings::current().caBundle, c.taken);
    }
    QelPuzzleSettings::makeCurrent({});
    std::filesystem::remove_all(folder);
}

TEST(Settings, TheShippedExampleHoldsExactlyTheDefaults) {
    std::ifstream file(std::string(QEL_ASSETS_DIR) + "/settings.example");
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    engine::Log::clear();
    const QelPuzzleSettings example = QelPuzzleSettings::parse(text.str(), "settings.example");
    const QelPuzzleSettings defaults;
    // An empty log means that each key in the example is known and no line was complained about.
    // The comparisons that follow check the values, so a changed default has to be changed in the
    // example as well.
    EXPECT_TRUE(engine::Log::lines().empty());
    EXPECT_EQ(example.cloudSaveHost, defaults.cloudSaveHost);
    EXPECT_EQ(example.cloudSaveAppId, defaults.cloudSaveAppId);
    EXPECT_EQ(example.supportEmail, defaults.supportEmail);
    EXPECT_EQ(example.storePage, defaults.storePage);
    EXPECT_EQ(example.reachabilityPage, defaults.reachabilityPage);
    EXPECT_EQ(example.moreAppsHost, defaults.moreAppsHost);
    EXPECT_EQ(example.moreAppsPackageId, defaults.moreAppsPackageId);
    EXPECT_EQ(example.moreAppsCallbackScheme, defaults.moreAppsCallbackScheme);
    EXPECT_EQ(example.termsHost, defaults.termsHost);
    EXPECT_EQ(example.caBundle, defaults.caBundle);
}

using Value = engine::PreferenceStore::Value;

// Text that is not valid JSON, such as de or 1.4.9, is kept as a plain string, while quotes turn a
// number into text. 3000000000 is above 2147483647, the largest 32-bit int, and becomes a double.
// null and arrays are valid JSON but yield no value.
TEST(PrefLine, ValuesAreJsonLiteralsOrPlainText) {
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("0"), Value(0));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("false"), Value(false));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("-12"), Value(-12));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("0.5"), Value(0.5));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("3000000000"), Value(3000000000.0));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("de"), Value(std::string("de")));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("1.4.9"), Value(std::string("1.4.9")));
    EXPECT_EQ(QelPuzzleScriptCommands::parsePrefValue("\"5\""), Value(std::string("5")));
    EXPECT_FALSE(QelPuzzleScriptCommands::parsePrefValue("null"));
    EXPECT_FALSE(QelPuzzleScriptCommands::parsePrefValue("[1]"));
}

}  // namespace
