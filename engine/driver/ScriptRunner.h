// Runs a line-oriented script of input, time and inspection commands against a TestDriver.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TestDriver;

// One command a line; words are separated by blanks, double quotes group words ("text=Play now"),
// and a word starting with '#' begins a comment. Blank lines are ignored. Built-in commands:
//   wait SECONDS            frames of the frame step covering SECONDS
//   frames N
//   down X Y [ID]  move X Y [ID]  up X Y [ID]  cancel [ID]     world points; finger ID defaults to 0
//   tap X Y                 down, one frame, up, one frame
//   tap-node SELECTOR       tap the centre of the first visible node matching tag=N, name=S,
//                           text=S or image=S (drawing order)
//   drag X1 Y1 X2 Y2 [STEPS] one frame per step (default 10)
//   wheel X Y DY            a wheel turn of DY notches at a world point (positive scrolls down)
//   key back|escape|backspace|enter|...   press, release, one frame
//   background  foreground
//   monkey EVENTS SEED [avoid=SELECTOR]... [record=FILE]
//                           EVENTS random inputs (Monkey) from SEED, never touching a node a
//                           selector matches; record= writes the script lines that replay them.
//                           Prints "monkey {"events":N,"seed":S,"frames":F}"; the app ending on
//                           the way stops the run (status 2) and names the event
//   dump tree               prints "dump tree " + the JSON array of the running tree
//   dump textures           prints "dump textures " + the texture memory as a JSON object (TextureReport)
//   quit                    stops the script (status 0)
// A command name may be two words ("dump tree"); the longer name is tried first. An unknown
// command, a wrong number of arguments or a bad number stops the run with status 2 and a message
// "FILE:LINE: problem: line text" on the error stream.
class ScriptRunner {
public:
    // Arguments are the words after the command's name. A handler returns nullopt when it did its
    // work, or what was wrong with the arguments (which stops the run with status 2).
    using Handler = std::function<std::optional<std::string>(const std::vector<std::string>& arguments)>;

    static constexpr int kExitOk = 0;
    static constexpr int kExitScriptError = 2;

    ScriptRunner(TestDriver& driver, std::ostream& out, std::ostream& err);

    // Adds a command or replaces one of the same name (built-ins included).
    void registerCommand(const std::string& name, Handler handler);

    // Runs until the end, `quit` or the first error; returns the exit status. `source` names the
    // script in error messages.
    int run(std::istream& script, const std::string& source = "script");
    // An unreadable file is a script error as well.
    int runFile(const std::string& path);

    // Where command output goes (one line per output, ending in '\n').
    std::ostream& out() { return out_; }
    TestDriver& driver() { return driver_; }

    // Splits a line into words as described above.
    static std::vector<std::string> splitWords(const std::string& line);
    // A finite decimal number / a whole number; nullopt otherwise.
    static std::optional<double> parseNumber(const std::string& word);
    static std::optional<int> parseInteger(const std::string& word);

private:
    void registerBuiltins();
    std::optional<std::string> runMonkey(const std::vector<std::string>& arguments);

    TestDriver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Handler> commands_;
    bool quitRequested_ = false;
};

}  // namespace engine
