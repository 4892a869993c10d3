// Stream-based decimal conversions.
#include "src/puzzle/QelPuzzleNumberText.h"

#include <sstream>
#include <stdexcept>

std::string NumToString(int n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

int StringToNumber(const std::string& text) {
    std::istringstream in(text);
    int value = 0;
    if (!(in >> value)) {
        throw std::runtime_error(text);
    }
    return value;
}
