// The floor the preference benchmarks compare against: the least any durable store must do to write
// the same rows, one prepared statement and one synced commit on a table of the store's own shape and
// settings (WAL, synchronous FULL).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/PreferenceValue.h"

struct sqlite3;
struct sqlite3_stmt;

class RawSqliteFloor {
public:
    // Creates `file` (its folder must exist); ok() is false when that failed.
    explicit RawSqliteFloor(const std::filesystem::path& file);
    ~RawSqliteFloor();
    RawSqliteFloor(const RawSqliteFloor&) = delete;
    RawSqliteFloor& operator=(const RawSqliteFloor&) = delete;

    // The type tag the store writes for a value of type T: its alternative's index in PreferenceValue.
    template <typename T>
    static int typeOf() {
        return static_cast<int>(engine::PreferenceValue(std::in_place_type<T>).index());
    }

    bool ok() const { return insert_ != nullptr; }
    // Writes every key with its `type` tag and the integer `valueOf(row)` in one transaction; false
    // when the commit failed.
    bool commit(const std::vector<std::string>& keys, int type, const std::function<int(std::size_t)>& valueOf);
    // Empties the table, so that the next commit inserts every row anew.
    void clear();

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};
