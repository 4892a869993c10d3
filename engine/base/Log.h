// The engine's debug log: every line goes to stderr and to a ring buffer that tests and the
// script runner can read back. Safe to call from any thread.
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

    // The most recent lines, oldest first (at most capacity()).
    static std::vector<std::string> lines();
    static void clear();

    // Whether lines are also echoed to stderr (tests switch this off to keep their output quiet).
    static void setEchoToStderr(bool echo);

    static constexpr std::size_t capacity() { return 2000; }
};

}  // namespace engine
