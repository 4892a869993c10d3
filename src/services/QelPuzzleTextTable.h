// The merged table of texts by key, and the formatting applied to every text looked up.
#pragma once

#include <map>
#include <string>

#include "engine/platform/Value.h"

class QelPuzzleTextTable {
public:
    // Sets every entry of `texts` (a text file's dictionary) over the table: later loads replace the
    // texts of keys they hold and add new keys; keys they lack keep their earlier text.
    void merge(const engine::ValueMap& texts);

    // The raw text of `key`, or nullptr when no loaded file had it.
    const std::string* find(const std::string& key) const;
    std::size_t size() const { return texts_.size(); }

    // Backslash + 'n' becomes a line feed (scanning left to right, going on after each replacement);
    // then every backslash left over is dropped.
    static std::string format(const std::string& text);

private:
    std::map<std::string, std::string> texts_;
};
