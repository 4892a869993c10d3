// Script parsing and the built-in commands.
#include "engine/driver/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <utility>

#include <fast_float/fast_float.h>

#include "engine/driver/Monkey.h"
#include "engine/driver/NodeSelector.h"
#include "engine/driver/TestDriver.h"
#include "engine/driver/TextureReport.h"
#include "engine/events/KeyCode.h"

namespace engine {
namespace {

using Arguments = std::vector<std::string>;
using Problem = std::optional<std::string>;

// The runner adds the place and the whole line. A third line "wait abc" in a.txt is reported as:
// a.txt:3: bad number "abc": wait abc.
Problem badNumber(const std::string& word) {
    return "bad number \"" + word + "\"";
}

// Reads arguments left to right; the first failure is kept and later reads are skipped.
class ArgumentReader {
public:
    // A wrong number of arguments is recorded as the first problem, which makes the reads that
    // follow skip. The arguments are held by reference and must outlive the reader.
    ArgumentReader(const Arguments& arguments, std::size_t required, std::size_t allowed, const char* usage)
        : arguments_(arguments) {
        if (arguments.size() < required || arguments.size() > allowed) {
            problem_ = std::string("expects ") + usage;
        }
    }

    // Yields 0 after a failure, which looks like a real coordinate, so callers must check
    // problem() before they use the value.
    float coordinate() {
        const auto number = next(ScriptRunner::parseNumber);
        return number ? static_cast<float>(*number) : 0.0f;
    }
    // Non-negative whole number; `fallback` when the optional argument is absent.
    int count(int fallback) {
        // Running out of words is no error here, as the constructor has already made sure that the
        // required ones are present.
        if (index_ >= arguments_.size()) {
            return fallback;
        }
        const auto number = next(ScriptRunner::parseInteger);
        // The read has moved the index past the word, hence the step back to quote it. For "frames
        // -3" the index is 1 and word 0 is "-3". The negative value is still returned; problem()
        // is what stops the caller.
        if (number && *number < 0) {
            problem_ = badNumber(arguments_[index_ - 1]);
        }
        return number.value_or(fallback);
    }
    // Like count(), but for decimals and without a fallback: 0 is returned after a failure, and a
    // negative value comes back with problem() set.
    double seconds() {
        const auto number = next(ScriptRunner::parseNumber);
        if (number && *number < 0.0) {
            problem_ = badNumber(arguments_[index_ - 1]);
        }
        return number.value_or(0.0);
    }
    const Problem& problem() const { return problem_; }

private:
    // The return type follows the parser, so one body serves both the optional double of
    // parseNumber and the optional int of parseInteger.
    template <typename Parse>
    auto next(Parse parse) -> decltype(parse(std::string())) {
        if (problem_ || index_ >= arguments_.size()) {
            return std::nullopt;
        }
        const std::string& word = arguments_[index_++];
        auto number = parse(word);
        if (!number) {
            problem_ = badNumber(word);
        }
        return number;
    }

    const Arguments& arguments_;
    std::size_t index_ = 0;
    Problem problem_;
};

}  // namespace

// The driver and both streams are kept by reference and must outlive the runner. The built-ins are
// registered first, so a command added later under the same name replaces the built-in one.
ScriptRunner::ScriptRunner(TestDriver& driver, std::ostream& out, std::ostream& err)
    : driver_(driver), out_(out), err_(err) {
    registerBuiltins();
}

// A name may be one word or two joined by a single space, such as "dump tree"; run() looks up no
// longer names.
void ScriptRunner::registerCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
}

// The handlers capture this, so the runner must not be moved or copied while they are in use. Each
// one reads all its arguments before it touches the driver, so a faulty line sends no input and
// runs no frame.
void ScriptRunner::registerBuiltins() {
    registerCommand("wait", [this](const Arguments& a) -> Problem {
        ArgumentReader read(a, 1, 1, "SECONDS");
        const double seconds = read.seconds();
        if (!read.problem()) {
            driver_.advanceSeconds(seconds);
        }
        return read.problem();
    });
    registerCommand("frames", [this](const Arguments& a) -> Problem {
        ArgumentReader read(a, 1, 1, "N");
        const int frames = read.count(0);
        if (!read.problem()) {
            driver_.advanceFrames(frames);
        }
        return read.problem();
    });
    // Makes the handlers of down, move and up, which differ only in the driver method called. The
    // method pointer is captured by value because the handler outlives this call. Without an ID
    // the finger is 0.
    const auto finger = [this](void (TestDriver::*touch)(const Vec2&, int)) {
        return [this, touch](const Arguments& a) -> Problem {
            ArgumentReader read(a, 2, 3, "X Y [ID]");
            // Read in statements of their own: the reader hands out words in order, and the order
            // in which a call's arguments are evaluated is not fixed, so reading inside Vec2(...)
            // could swap x and y.
            const float x = read.coordinate();
            const float y = read.coordinate();
            const int id = read.count(0);
            if (!read.problem()) {
                (driver_.*touch)(Vec2(x, y), id);
            }
            return read.problem();
        };
    };
    registerCommand("down", finger(&TestDriver::touchDown));
    registerCommand("move", finger(&TestDriver::touchMove));
    registerCommand("up", finger(&TestDriver::touchUp));
    registerCommand("cancel", [this](const Arguments& a) -> Problem {
        ArgumentReader read(a, 0, 1, "[ID]");
        const int id = read.count(0);
        if (!read.problem()) {
            driver_.touchCancel(id);
        }
        return read.problem();
    });
    registerCommand("tap", [this](const Arguments& a) -> Problem {
        ArgumentReader read(a, 2, 2, "X Y");
        const float x = read.coordinate();
        const float y = read.coordinate();
        if (!read.problem()) {
            driver_.tap(Vec2(x, y));
        }
        return read.problem();
    });
    registerCommand("tap-node", [this](const Arguments& a) -> Problem {
        if (a.size() != 1) {
            return "expects SELECTOR (tag=N, name=S, text=S or image=S)";
        }
        // The selector must arrive as one word, so a text with blanks needs quotes: tap-node
        // "text=Play now".
        const auto selector = NodeSelector::parse(a[0]);
        if (!selector) {
            return "bad selector \"" + a[0] + "\"";
        }
        if (!driver_.tapNode(*selector)) {
            return "no visible node matches \"" + a[0] + "\"";
        }
        return std::nullopt;
    });
    registerCommand("drag", [this](const Arguments& a) -> Problem {
        ArgumentReader read(a, 4, 5, "X1 Y1 X2 Y2 [STEPS]");
        const float x1 = read.coordinate();
        const float y1 = read.coordinate();
        const float x2 = read.coordinate();
        const float y2 = read.coordinate();
        const int steps = read.count(10);
        // Reported before the range check below, so "-2" is called a bad number, while 0, which
        // count() allows, gets the message about STEPS.
        if (read.problem()) {
            return read.problem();
        }
        if (steps < 1) {
            return "STEPS must be at least 1";
        }
        driver_.drag(Vec2(x1, y1), Vec2(x2, y2), steps);
        return std::nullopt;
    });
    registerCommand("wheel", [this](const Arguments& a) -> Problem {
        ArgumentReader read(a, 3, 3, "X Y DY");
        const float x = read.coordinate();
        const float y = read.coordinate();
        // Read as a coordinate because it may be negative or fractional, which count() would
        // refuse.
        const float notches = read.coordinate();
        if (!read.problem()) {
            driver_.mouseScroll(Vec2(x, y), notches);
        }
        return read.problem();
    });
    registerCommand("key", [this](const Arguments& a) -> Problem {
        if (a.size() != 1) {
            return "expects back, escape, backspace or enter";
        }
        const auto key = keyCodeFromName(a[0]);
        if (!key) {
            return "unknown key \"" + a[0] + "\"";
        }
        driver_.keyTap(*key);
        return std::nullopt;
    });
    // Wraps an action so that stray words are an error and the action does not run. The action is
    // moved into the handler, which lives on in the command table.
    const auto noArguments = [](std::function<void()> action) {
        return [action = std::move(action)](const Arguments& a) -> Problem {
            if (!a.empty()) {
                return "expects no arguments";
            }
            action();
            return std::nullopt;
        };
    };
    registerCommand("monkey", [this](const Arguments& a) -> Problem { return runMonkey(a); });
    registerCommand("background", noArguments([this] { driver_.enterBackground(); }));
    registerCommand("foreground", noArguments([this] { driver_.enterForeground(); }));
    registerCommand("dump tree", noArguments([this] { out_ << "dump tree " << driver_.dumpTree() << '\n'; }));
    registerCommand("dump textures", noArguments([this] {
        out_ << "dump textures " << TextureReport::toJson(TextureCache::getInstance().getStats()) << '\n';
    }));
    // Only sets a flag; run() looks at it once the handler has returned and reads no further
    // lines.
    registerCommand("quit", noArguments([this] { quitRequested_ = true; }));
}

// Checks every word before the monkey starts, so a bad option costs no events. Events and seed
// come first, the options after them in any order.
std::optional<std::string> ScriptRunner::runMonkey(const std::vector<std::string>& arguments) {
    static constexpr const char* kUsage = "expects EVENTS SEED [avoid=SELECTOR]... [record=FILE]";
    // The size is tested before indexing, so missing arguments end up as nullopt and give the
    // usage text. It also makes the begin() + 2 below valid.
    const std::optional<int> events = arguments.size() >= 2 ? parseInteger(arguments[0]) : std::nullopt;
    const std::optional<int> seed = arguments.size() >= 2 ? parseInteger(arguments[1]) : std::nullopt;
    if (!events || !seed || *events < 0 || *seed < 0) {
        return kUsage;
    }
    Monkey::Options options;
    options.events = *events;
    options.seed = static_cast<std::uint32_t>(*seed);
    // Declared outside the loop because the options keep a pointer to it: it must stay open until
    // the run is over, and closes when this method returns.
    std::ofstream record;
    for (auto word = arguments.begin() + 2; word != arguments.end(); ++word) {
        // Finding the prefix at position 0 means the word starts with it. In "avoid=tag=7" the 6
        // characters of "avoid=" are dropped and "tag=7" is parsed.
        if (word->rfind("avoid=", 0) == 0) {
            std::optional<NodeSelector> selector = NodeSelector::parse(word->substr(6));
            if (!selector) {
                return "bad selector \"" + word->substr(6) + "\"";
            }
            options.avoid.push_back(*selector);
        } else if (word->rfind("record=", 0) == 0) {
            // Opened while the words are still being read, so an existing file is emptied even
            // when a later word turns out to be wrong.
            record.open(word->substr(7), std::ios::trunc);
            if (!record) {
                return "cannot write " + word->substr(7);
            }
            options.record = &record;
        } else {
            return kUsage;
        }
    }
    const Monkey::Report report = Monkey(driver_, std::move(options)).run();
    // An app that ended is a script error, since the lines after this one would have nothing to
    // act on. The message quotes the first script line of the last event, for example (key back).
    if (!report.endedBy.empty()) {
        return "the app ended after event " + std::to_string(report.events) + " (" + report.endedBy +
               "); avoid what ends it";
    }
    // Written by hand, as the values are all whole numbers and need no JSON escaping.
    out_ << "monkey {\"events\":" << report.events << ",\"seed\":" << *seed << ",\"frames\":" << report.frames
         << "}\n";
    return std::nullopt;
}

// Splits at blanks. Quotes may open in the middle of a word and join what they hold to it: name="a
// b" becomes the single word name=a b. Outside quotes a backslash is an ordinary character.
std::vector<std::string> ScriptRunner::splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                // Takes the escaped character and skips the backslash. Before any other character
                // the backslash is kept, so "C:\x" stays as written.
                word.push_back(line[++i]);
            } else {
                word.push_back(c);
            }
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Carriage returns count as blanks, so scripts with Windows line endings read the
            // same. A run of blanks adds no empty words.
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has no guaranteed content, so it is cleared before the next
                // word.
                word.clear();
                inWord = false;
            }
        } else if (c == '#' && !inWord) {
            // Only a # at the start of a word begins a comment; one inside a word, as in a URL
            // with a fragment, is kept.
            break;
        } else {
            // Set before the quote is looked at, so that "" counts as a word, an empty one.
            inWord = true;
            if (c == '"') {
                quoted = true;
            } else {
                word.push_back(c);
            }
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

// The whole word must be a finite number: "1.5s" leaves characters over, and "inf" or "nan" parse
// but are refused. The point is the decimal sign whatever the locale.
std::optional<double> ScriptRunner::parseNumber(const std::string& word) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars takes no leading plus, so it is skipped here; a plus alone leaves nothing to
    // parse and is refused.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    double number = 0.0;
    const auto [ptr, error] = fast_float::from_chars(begin, end, number);
    if (begin == end || error != std::errc() || ptr != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// Stricter than parseNumber: "+5" and "3.0" are refused, and so is a value that does not fit an
// int. Negative numbers pass, so callers that need a lower bound check it themselves.
std::optional<int> ScriptRunner::parseInteger(const std::string& word) {
    int number = 0;
    const auto [ptr, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (word.empty() || error != std::errc() || ptr != word.data() + word.size()) {
        return std::nullopt;
    }
    return number;
}

// Executes line by line and stops at the first problem, leaving in effect what earlier lines did.
// The quit flag is reset first, so one runner can run several scripts.
int ScriptRunner::run(std::istream& script, const std::string& source) {
    quitRequested_ = false;
    std::string line;
    // The number goes up in the loop header, so blank and comment lines count too and messages
    // match the file.
    for (int lineNumber = 1; std::getline(script, line); ++lineNumber) {
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        auto command = commands_.end();
        std::size_t nameWords = 0;
        // Two words are tried first, so "dump tree" is found as one name. For "frames 5" that
        // lookup fails, and "frames" is then found with "5" as its argument.
        if (words.size() >= 2) {
            command = commands_.find(words[0] + " " + words[1]);
            nameWords = 2;
        }
        if (command == commands_.end()) {
            command = commands_.find(words[0]);
            nameWords = 1;
        }
        const Problem problem = command == commands_.end()
                                    ? Problem("unknown command")
                                    : command->second(Arguments(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end()));
        if (problem) {
            err_ << source << ':' << lineNumber << ": " << *problem << ": " << line << '\n';
            return kExitScriptError;
        }
        // Flushed after each command, so the output so far is out even if a later command crashes
        // or hangs.
        out_.flush();
        if (quitRequested_) {
            break;
        }
    }
    return kExitOk;
}

// The path doubles as the source name in error messages. A script that cannot be opened gives the
// same exit code as a faulty one.
int ScriptRunner::runFile(const std::string& path) {
    std::ifstream script(path);
    if (!script) {
        err_ << path << ": cannot read the script\n";
        return kExitScriptError;
    }
    return run(script, path);
}

}  // namespace engine
