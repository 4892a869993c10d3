// Script commands over the game's state, the preference store and the desktop host.
#include "src/scripting/QelPuzzleScriptCommands.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TreeDump.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleSyncManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/scene/QelPuzzleSplashAnimation.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

using Arguments = std::vector<std::string>;
using Problem = std::optional<std::string>;
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Back-key notifications seen since the commands were registered.
int backPosts = 0;

// A text by its length, so that a NUL inside it is written rather than ending it.
void writeString(JsonWriter& json, const std::string& text) {
    json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Picks the JSON type at compile time from the alternative the variant holds. The last branch
// takes whatever is not a bool, int or string, so a new alternative must convert to double or this
// stops compiling.
void writeValue(JsonWriter& json, const engine::PreferenceStore::Value& value) {
    std::visit(
        [&json](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                json.Bool(v);
            } else if constexpr (std::is_same_v<T, int>) {
                json.Int(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writeString(json, v);
            } else {
                // A whole double keeps its decimal point (5.0), so the output tells it from an int
                // 5.
                json.Double(static_cast<double>(v));
            }
        },
        value);
}

// Stored keys come from scripts and the game, so they go by length as well; the fixed field names
// elsewhere are literals.
void writeKey(JsonWriter& json, const std::string& key) {
    json.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
}

// The social and cloud-save managers' flags (null until each exists), and the HTTP client's. The
// Facebook id itself is personal data and is never shown: only whether the device is linked.
void writeOnlineState(JsonWriter& json, QelPuzzleScene* scene) {
    // The scene may be null here: writeState passes on the result of its cast unchecked, and
    // relies on the search to take that.
    QelPuzzleSocialManager* social = QelPuzzleNodeSearch::findChild<QelPuzzleSocialManager>(scene);
    QelPuzzleSyncManager* sync = QelPuzzleNodeSearch::findChild<QelPuzzleSyncManager>(scene);
    // Writes the key before looking at the owner, so a field is present even when its manager is
    // not. The read function runs only on an owner that exists.
    const auto flag = [&json](const char* key, auto* owner, auto read) {
        json.Key(key);
        owner != nullptr ? json.Bool(read(*owner)) : json.Null();
    };
    flag("fbLinked", sync, [](QelPuzzleSyncManager& s) { return s.isLinked(); });
    flag("syncRequested", sync, [](QelPuzzleSyncManager& s) { return s.getReadRequested(); });
    flag("restoredPopupRequested", sync, [](QelPuzzleSyncManager& s) { return s.getRestoredPopupRequested(); });
    flag("loginPending", social, [](QelPuzzleSocialManager& s) { return s.getLoginPending(); });
    flag("facebookLoggedIn", social, [](QelPuzzleSocialManager& s) { return s.getFacebookLoggedIn(); });
    json.Key("httpPending");
    // Asked of a static service rather than a node, so this one is a plain true or false and never
    // null.
    json.Bool(engine::Services::hasPendingResponses());
}

// Scene fields, then the game manager's (null until it exists), then what is on screen, then the
// online managers'.
void writeState(JsonWriter& json) {
    const engine::Director* director = engine::Director::getInstance();
    // Null when no scene is running and also when the running one is of another class; in both
    // cases the scene's fields below are written as null.
    auto* scene = dynamic_cast<QelPuzzleScene*>(director->getRunningScene());
    QelPuzzleGameManager* game = QelPuzzleNodeSearch::findChild<QelPuzzleGameManager>(scene);

    // These four helpers pair each key with exactly one value, a number or flag when the owner
    // exists and null otherwise. That keeps the object well formed and its set of fields the same
    // from launch onwards.
    const auto sceneInt = [&](const char* key, auto read) {
        json.Key(key);
        scene != nullptr ? json.Int(read(*scene)) : json.Null();
    };
    const auto sceneBool = [&](const char* key, auto read) {
        json.Key(key);
        scene != nullptr ? json.Bool(read(*scene)) : json.Null();
    };
    const auto gameInt = [&](const char* key, auto read) {
        json.Key(key);
        game != nullptr ? json.Int(read(*game)) : json.Null();
    };
    const auto gameBool = [&](const char* key, auto read) {
        json.Key(key);
        game != nullptr ? json.Bool(read(*game)) : json.Null();
    };

    // The fields come out in the order of the calls below, which is the order the header lists.
    // Keep the two in step when adding one.
    json.StartObject();
    // Enums are written as their numbers, so renumbering an enum changes what scripts read here.
    sceneInt("scene", [](QelPuzzleScene& s) { return static_cast<int>(s.getCurrentSceneType()); });
    sceneInt("previousScene", [](QelPuzzleScene& s) { return static_cast<int>(s.getPreviousSceneType()); });
    gameInt("popup", [](QelPuzzleGameManager& g) { return static_cast<int>(g.getCurrentPopupType()); });
    gameBool("paused", [](QelPuzzleGameManager& g) { return g.getGamePaused(); });
    gameBool("singleTouch", [](QelPuzzleGameManager& g) { return g.getButtonSingleTouch(); });
    gameBool("launched", [](QelPuzzleGameManager& g) { return g.getGameLaunched(); });
    gameInt("level", [](QelPuzzleGameManager& g) { return g.getCurrentLevel(); });
    gameInt("stage", [](QelPuzzleGameManager& g) { return g.getCurrentStage(); });
    gameInt("hints", [](QelPuzzleGameManager& g) { return g.getHintCount(); });
    gameBool("tutorial", [](QelPuzzleGameManager& g) { return g.getTutorial(); });
    gameBool("music", [](QelPuzzleGameManager& g) { return g.getPlayMusic(); });
    sceneBool("slideMenuOpen", [](QelPuzzleScene& s) { return s.isSlideMenuVisible(); });
    gameBool("network", [](QelPuzzleGameManager& g) { return g.getDeviceNetwork(); });
    json.Key("time");
    json.Double(director->getTotalTime());
    sceneBool("background", [](QelPuzzleScene& s) { return s.getIsDidEnterBackground(); });
    sceneBool("loading", [](QelPuzzleScene& s) { return s.getLoadingLayer() != nullptr; });
    sceneBool("splash",
              [](QelPuzzleScene& s) { return QelPuzzleNodeSearch::findChild<QelPuzzleSplashAnimation>(&s) != nullptr; });
    sceneBool("backKeyLock", [](QelPuzzleScene& s) { return s.getBackKeyLock(); });
    json.Key("backPosts");
    json.Int(backPosts);
    json.Key("screen");
    // Null stands for two cases: no game scene at all, or a scene that has no current screen yet.
    if (scene != nullptr && scene->getCurrentScene() != nullptr) {
        const std::string name = engine::TreeDump::className(*scene->getCurrentScene());
        writeString(json, name);
    } else {
        json.Null();
    }
    writeOnlineState(json, scene);
    json.Key("language");
    writeString(json, QelPuzzleLocalisationManager::create()->getLanguageInForce());
    json.EndObject();
}

// The key and value of a `pref` command's arguments, or nullopt.
std::optional<std::pair<std::string, engine::PreferenceStore::Value>> readPref(const Arguments& arguments) {
    // Both the pass before launch and the pref command read their arguments here. They must accept
    // the same lines, since the command skips the early ones by count alone.
    if (arguments.size() != 2 || arguments[0].empty()) {
        return std::nullopt;
    }
    auto value = QelPuzzleScriptCommands::parsePrefValue(arguments[1]);
    // The word was valid JSON but null, an array or an object, none of which the store can hold.
    if (!value) {
        return std::nullopt;
    }
    return std::make_pair(arguments[0], std::move(*value));
}

}  // namespace

// Tries the word as JSON and falls back to plain text. So 5 gives an int, 5.0 a double, 3000000000
// a double because it does not fit an int, and "5" with its quotes the text 5. 12abc is not valid
// JSON as a whole and stays the text 12abc.
std::optional<engine::PreferenceStore::Value> QelPuzzleScriptCommands::parsePrefValue(const std::string& word) {
    rapidjson::Document document;
    // Iterative, so that a word of deep nesting cannot overflow the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(word.c_str(), word.size());
    // Each value is made inside the optional returned: a variant moved out of a temporary sets off
    // GCC's uninitialised-use warnings in the sanitizer build.
    using Value = engine::PreferenceStore::Value;
    if (document.HasParseError()) {
        return std::make_optional<Value>(word);
    }
    if (document.IsBool()) {
        return std::make_optional<Value>(document.GetBool());
    }
    // Has to come before the IsNumber test, which is true for ints too; the other way round every
    // whole number would be stored as a double.
    if (document.IsInt()) {
        return std::make_optional<Value>(document.GetInt());
    }
    if (document.IsNumber()) {
        return std::make_optional<Value>(document.GetDouble());
    }
    if (document.IsString()) {
        // Built from pointer and length, so an escaped NUL inside the JSON text does not cut it
        // short.
        return std::make_optional<Value>(std::in_place_type<std::string>, document.GetString(),
                                         document.GetStringLength());
    }
    return std::nullopt;
}

// Runs before registerCommands, which needs the count returned here. A script that cannot be
// opened yields no lines, so nothing is written and the result is 0.
int QelPuzzleScriptCommands::applyLeadingPrefs(const std::string& scriptPath, engine::PreferenceStore& store) {
    std::ifstream script(scriptPath);
    int written = 0;
    std::string line;
    while (std::getline(script, line)) {
        const std::vector<std::string> words = engine::ScriptRunner::splitWords(line);
        if (words.empty()) {
            continue;
        }
        if (words.front() != "pref") {
            break;
        }
        const auto pref = readPref(Arguments(words.begin() + 1, words.end()));
        // Stops rather than skips, because the count must stand for an unbroken run of pref lines
        // from the top. With a good line, a bad one and another good one, it returns 1: the script
        // run then passes over the first, reports the second, and the third was never written
        // early.
        if (!pref) {
            break;
        }
        store.set(pref->first, pref->second);
        ++written;
    }
    // A script without leading prefs leaves the store unflushed.
    if (written > 0) {
        store.flush();
    }
    return written;
}

std::string QelPuzzleScriptCommands::describeState() {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    // Virtual time reads as frames add up (0.5 rather than 0.5000000000000002).
    json.SetMaxDecimalPlaces(4);
    writeState(json);
    return buffer.GetString();
}

// Doubles keep their full precision here, unlike in describeState, so a stored value can be
// compared exactly.
std::string QelPuzzleScriptCommands::describePrefs(const engine::PreferenceStore& store) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    for (const auto& [key, value] : store.entries()) {
        writeKey(json, key);
        writeValue(json, value);
    }
    json.EndObject();
    return buffer.GetString();
}

std::string QelPuzzleScriptCommands::describeLog() {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartArray();
    for (const std::string& line : engine::Log::lines()) {
        writeString(json, line);
    }
    json.EndArray();
    return buffer.GetString();
}

// Call once applyLeadingPrefs has run. The handlers keep references to the host and to the
// runner's output stream, so both must outlive the registered commands.
void QelPuzzleScriptCommands::registerCommands(engine::ScriptRunner& runner, QelPuzzleDesktopHost& host,
                                               int leadingPrefs) {
    std::ostream& out = runner.out();
    // Makes the handler of one dump command. The describe function is called each time the command
    // runs, not at registration, so the line shows the state at that point of the script. The name
    // is kept as a bare pointer, so pass a literal.
    const auto dump = [&out](const char* name, std::function<std::string()> describe) {
        return [&out, name, describe = std::move(describe)](const Arguments& a) -> Problem {
            if (!a.empty()) {
                // In these handlers a returned text is the problem to report, and nullopt means
                // the command succeeded.
                return "expects no arguments";
            }
            out << name << ' ' << describe() << '\n';
            return std::nullopt;
        };
    };
    runner.registerCommand("dump state", dump("dump state", &describeState));
    runner.registerCommand("dump prefs", dump("dump prefs", [] { return describePrefs(QelPuzzlePreferenceStore::get()); }));
    runner.registerCommand("dump host", dump("dump host", [&host] { return host.getRecordedCallsJson(); }));
    runner.registerCommand("dump log", dump("dump log", &describeLog));

    runner.registerCommand("host", [&host](const Arguments& a) -> Problem {
        if (a.empty() || a.size() > 2) {
            return "expects NAME [true|false]";
        }
        // Has three states: no value means a callback without an argument, which is not the same
        // as one given false.
        std::optional<bool> flag;
        if (a.size() == 2) {
            if (a[1] != "true" && a[1] != "false") {
                return "the argument is true or false, not \"" + a[1] + "\"";
            }
            flag = a[1] == "true";
        }
        if (!host.deliverCallback(a[0], flag)) {
            // Tests whether a flag was given, not its value, so a failed call with false still
            // reads "taking a flag".
            return "the host has no callback \"" + a[0] + "\" taking " + (flag ? "a flag" : "no argument");
        }
        return std::nullopt;
    });
    runner.registerCommand("host-answer", [&host](const Arguments& a) -> Problem {
        if (a.size() != 2) {
            return "expects METHOD VALUE";
        }
        if (!host.setAnswer(a[0], a[1])) {
            return "the host cannot answer " + a[0] + " with \"" + a[1] + "\"";
        }
        return std::nullopt;
    });

    // Shared on the heap because the handler's call operator is const and could not change a
    // captured int, and so that copies of the handler count down together.
    auto alreadyWritten = std::make_shared<int>(leadingPrefs);
    runner.registerCommand("pref", [alreadyWritten](const Arguments& a) -> Problem {
        const auto pref = readPref(a);
        if (!pref) {
            return "expects KEY VALUE (VALUE true, false, a number or a text)";
        }
        // Counts down only after the line has been read, so a malformed line is reported and uses
        // up nothing. With two leading prefs, the first two pref commands do nothing and the third
        // writes. Writing the early ones again would overwrite what the game has stored under
        // those keys since launch.
        if (*alreadyWritten > 0) {
            --*alreadyWritten;
            return std::nullopt;
        }
        // Through the front end: the write is batched and flushed like the game's own writes.
        QelPuzzlePreferenceStore::get().set(pref->first, pref->second);
        QelPuzzleUserDefaultManager::create()->saveData();
        return std::nullopt;
    });

    runner.registerCommand("show-popup", [](const Arguments& a) -> Problem {
        // A wrong number of arguments and a word that is not an integer both end as nullopt and
        // share one message.
        const std::optional<int> type = a.size() == 1 ? engine::ScriptRunner::parseInteger(a[0]) : std::nullopt;
        if (!type) {
            return "expects a popup type number (1 rate ... 12 exit warning)";
        }
        QelPuzzlePopupManager::create()->showPopup(static_cast<enumPopupTypes>(*type));
        return std::nullopt;
    });
    runner.registerCommand("event", [](const Arguments& a) -> Problem {
        if (a.size() != 1) {
            return "expects NAME (quoted when it has blanks)";
        }
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(a[0]);
        return std::nullopt;
    });

    // Starts the count afresh at registration. The counter has static storage, so the address
    // handed over as the observer stays valid for the life of the program.
    backPosts = 0;
    engine::NotificationCenter::getInstance().addObserver(
        &backPosts, [](engine::Ref*) { ++backPosts; }, QelPuzzleScene::kBackButtonNotification);
}
