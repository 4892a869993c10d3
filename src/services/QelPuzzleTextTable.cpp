// Text table merge and escape formatting.
#include "src/services/QelPuzzleTextTable.h"

// Merges text dictionaries into one map and looks texts up raw; format() is a separate step that
// works on a copy.
void QelPuzzleTextTable::merge(const engine::ValueMap& texts) {
    for (const auto& [key, value] : texts) {
        texts_[key] = value.asString();
    }
}

const std::string* QelPuzzleTextTable::find(const std::string& key) const {
    const auto entry = texts_.find(key);
    return entry != texts_.end() ? &entry->second : nullptr;
}

std::string QelPuzzleTextTable::format(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines.push_back('\n');
            ++i;
        } else {
            lines.push_back(text[i]);
        }
    }
    // Dropping backslashes needs its own pass after the line feeds are made: backslash, backslash,
    // n first becomes backslash, line feed, and ends as a line feed alone.
    std::string formatted;
    formatted.reserve(lines.size());
    for (const char c : lines) {
        if (c != '\\') {
            formatted.push_back(c);
        }
    }
    return formatted;
}
