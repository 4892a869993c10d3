// The engine's debug log: every line goes to stderr (logcat on Android) and to a ring buffer that
// tests and the script runner can read back. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    // Appends one line (no trailing newline needed).
    static void write(std::string_view line);

    // printf-style convenience: engine::Log::format("Parse error in open file %s", path.c_str()).
    [[gnu::format(printf, 1, 2)]] static void format(const char* fmt, ...);

    // Outside text made safe to quote in a line: control characters (C0, DEL and the two-byte C1
    // ones, which terminals act on) become \n, \r, \t or \xNN / \u00NN, a backslash or double quote
    // gets a backslash, and text beyond `maxBytes` is cut with "...". Other UTF-8 passes unchanged.
    static std::string escaped(std::string_view text, std::size_t maxBytes = 200);

    // The most recent lines, oldest first (at most capacity()).
    static std::vector<std::string> lines();
    static void clear();

    // Whether lines are also echoed to stderr (tests switch this off to keep their output quiet).
    static void setEchoToStderr(bool echo);

    static constexpr std::size_t capacity() { return 2000; }
};

}  // namespace engine
