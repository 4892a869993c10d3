// Decimal text to and from int, the one conversion the whole game uses.
#pragma once

#include <string>
#include <string_view>

// The signed decimal text of n, as stream insertion writes it.
std::string NumToString(int n);

// Stream extraction itself, for every text the short path of StringToNumber does not take.
int StringToNumberByStream(std::string_view text);

// Reads an int by stream extraction: leading blanks are skipped and reading stops at the first
// character that cannot continue the number (" 7" and "7a" both give 7).
// Throws std::runtime_error, whose message is the whole input text, when no number can be read.
inline int StringToNumber(std::string_view text) {
    // Stage files hold tens of thousands of short plain numbers: up to nine digits and nothing else
    // cannot overflow an int and read the same as through a stream, without building one.
    if (text.empty() || text.size() > 9) {
        return StringToNumberByStream(text);
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return StringToNumberByStream(text);
        }
        value = value * 10 + (c - '0');
    }
    return value;
}
