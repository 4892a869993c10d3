// Reading what can still be read from a damaged preference database, page by page, without SQLite.
#pragma once

#include "engine/services/PreferenceValue.h"

#include <string>
#include <string_view>

namespace engine {

// SQLite refuses a whole file for one bad page or a garbled header, though most of its rows are
// usually intact. This reads the file's bytes as the SQLite file format lays them out: every page
// that is a b-tree page of an index (a WITHOUT ROWID table is one) is decoded on its own, and each
// cell that holds a row of the preference table's shape (text key, type 0 to 4, a value of that
// type) is kept. Pages that do not decode are skipped, so the rows on other pages survive a
// truncated file, an overwritten page or a garbled header (the page size is then guessed).
//
// The write-ahead log is read as well: its committed frames are newer copies of pages, so they take
// the place of the main file's pages, as they would when SQLite opened the pair. Frames are only
// taken up to the last commit whose checksums hold.
//
// Outside input: any bytes are read without faults and in time linear in their size.
class PreferenceSalvage {
public:
    // The bytes read of either file, at most; a store is a few hundred kilobytes.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

    // The rows found in a database file's bytes and its write-ahead log's bytes (either may be
    // empty). A key found on two pages keeps the copy on the lower page.
    static PreferenceEntries readRows(std::string_view database, std::string_view journal);
    // readRows over the file at `databasePath` and "<databasePath>-wal", as far as they can be read.
    static PreferenceEntries readFiles(const std::string& databasePath);
};

}  // namespace engine
