// Decimal conversions with the results of stream insertion and extraction.
#include "src/puzzle/QelPuzzleNumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <stdexcept>

std::string NumToString(int n) {
    // The text a stream in the classic locale writes, without building a stream for every number
    // (the catalogue names 1050 files with it at launch).
    std::array<char, 16> digits{};
    const std::to_chars_result end = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    return std::string(digits.data(), end.ptr);
}

int StringToNumber(const std::string& text) {
    // Stage files hold tens of thousands of short plain numbers; building a stream for each would
    // cost more than parsing the files. Up to nine digits and nothing else cannot overflow an int
    // and read the same as through the stream.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (const char c : text) {
            value = value * 10 + (c - '0');
        }
        return value;
    }
    std::istringstream in(text);
    int value = 0;
    if (!(in >> value)) {
        throw std::runtime_error(text);
    }
    return value;
}
