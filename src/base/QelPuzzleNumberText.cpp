// Decimal conversions with the results of stream insertion and extraction.
#include "src/base/QelPuzzleNumberText.h"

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

int StringToNumberByStream(std::string_view text) {
    std::istringstream in{std::string(text)};
    int value = 0;
    if (!(in >> value)) {
        throw std::runtime_error(std::string(text));
    }
    return value;
}
