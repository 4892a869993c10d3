// Ring-buffered debug log shared by the engine and the game.
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

// Keeps the most recent log lines in memory and echoes each one as it arrives unless told not to.
// One LogState serves the whole process, and its mutex guards both the lines and the echo flag.
// format builds its text before calling write, which takes the lock; escaped touches none of this
// state.
struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState instance;
    return instance;
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
#ifdef __ANDROID__
        // An app's standard error goes nowhere on the phone: its log is logcat's, tagged QelPuzzle.
        __android_log_print(ANDROID_LOG_INFO, "QelPuzzle", "%.*s", static_cast<int>(line.size()), line.data());
#else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
#endif
    }
    s.lines.emplace_back(line);
    if (s.lines.size() > capacity()) {
        s.lines.pop_front();
    }
}

void Log::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    }
    va_end(args);
    write(text);
}

std::string Log::escaped(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The limit counts input bytes, not escaped output. With maxBytes 4, "abcé" has 5 bytes and
    // the fifth continues the é, so kept falls to 3 and the result is "abc...".
    std::size_t kept = std::min(text.size(), maxBytes);
    // Never cut a character in two.
    while (kept > 0 && kept < text.size() && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    for (std::size_t i = 0; i < kept; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0x0F];
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else if (byte == '\\' || byte == '"') {
            out += '\\';
            out += static_cast<char>(byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (kept < text.size()) {
        out += "...";
    }
    return out;
}

std::vector<std::string> Log::lines() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Copied while the lock is held, so the caller can read the result while other threads write.
    return {s.lines.begin(), s.lines.end()};
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::setEchoToStderr(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
