// Decimal text to and from int, the one conversion the whole game uses.
#pragma once

#include <string>

// The signed decimal text of n, as stream insertion writes it.
std::string NumToString(int n);

// Reads an int by stream extraction: leading blanks are skipped and reading stops at the first
// character that cannot continue the number (" 7" and "7a" both give 7).
// Throws std::runtime_error, whose message is the whole input text, when no number can be read.
int StringToNumber(const std::string& text);
