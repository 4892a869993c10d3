// The preference store's memory side: typed reads and writes, pending changes, opening and recovery.
#include "engine/services/PreferenceStore.h"

#include "engine/base/Log.h"
#include "engine/services/PreferenceDatabase.h"
#include "engine/services/PreferenceSalvage.h"
#include "engine/services/PreferenceWriter.h"

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Indexed by the value's variant index, so the order here must match the order of
// PreferenceValue's alternatives. A new alternative without a name would still compile, leaving a
// null pointer for the log call to print.
constexpr std::array<const char*, std::variant_size_v<PreferenceValue>> kTypeNames = {
    "bool", "int", "float", "double", "string"};

}  // namespace

PreferenceStore::PreferenceStore(std::string databasePath) : path_(std::move(databasePath)) { open(); }

// Defined here because the header only forward-declares PreferenceWriter, and destroying the
// unique_ptr needs the complete type.
PreferenceStore::~PreferenceStore() = default;

// Matches the stored type exactly and converts nothing: after setInt("volume", 3),
// getFloat("volume", 1.0f) logs the mismatch and returns 1.0f.
template <typename T>
T PreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    // A string_view need not end in a null character, so the key is printed with an explicit
    // length.
    Log::format("PreferenceStore: \"%.*s\" holds a %s value, not %s; using the default",
                static_cast<int>(key.size()), key.data(), kTypeNames[it->second.index()],
                kTypeNames[Value(std::in_place_type<T>).index()]);
    return defaultValue;
}

bool PreferenceStore::getBool(std::string_view key, bool defaultValue) const { return read(key, defaultValue); }
int PreferenceStore::getInt(std::string_view key, int defaultValue) const { return read(key, defaultValue); }
float PreferenceStore::getFloat(std::string_view key, float defaultValue) const { return read(key, defaultValue); }
double PreferenceStore::getDouble(std::string_view key, double defaultValue) const {
    return read(key, defaultValue);
}
std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    // The default becomes a std::string so that T is deduced as the type the variant holds; a
    // string_view would not match it.
    return read(key, std::string(defaultValue));
}

void PreferenceStore::setBool(std::string_view key, bool value) { write(key, value); }
void PreferenceStore::setInt(std::string_view key, int value) { write(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { write(key, value); }
void PreferenceStore::setDouble(std::string_view key, double value) { write(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void PreferenceStore::set(std::string_view key, Value value) { write(key, std::move(value)); }

// A row that could not be decoded is absent from values_ too, so removing its key queues nothing
// and the row stays in the file.
void PreferenceStore::remove(std::string_view key) {
    if (hasKey(key)) {
        write(key, std::nullopt);
    }
}

// Applies one change to both maps; an empty `value` means removal. pending_ keeps only the last
// change per key, so setting 1, setting 2 and then removing a key leaves a single removal for the
// next flush.
void PreferenceStore::write(std::string_view key, std::optional<Value> value) {
    // Looked up first: rewriting a known key, the common case, then allocates nothing.
    const auto it = values_.find(key);
    if (!value) {
        if (it != values_.end()) {
            values_.erase(it);
        }
    } else if (it != values_.end()) {
        // Copied, not moved, because pending_ still needs the value below.
        it->second = *value;
    } else {
        values_.emplace(key, *value);
    }
    if (const auto change = pending_.find(key); change != pending_.end()) {
        change->second = std::move(value);
    } else {
        pending_.emplace(key, std::move(value));
    }
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) {
        result.push_back(entry.first);
    }
    return result;
}

// writer_ is set only when open() gets to its end; after that the writer itself can still report
// that it is not persistent.
bool PreferenceStore::isPersistent() const { return writer_ != nullptr && writer_->isPersistent(); }

bool PreferenceStore::flush() {
    if (!isPersistent()) {
        // Said once: the reason was logged when the file could not be used, and every flush of the
        // run would repeat it.
        if (!memoryOnlyReported_) {
            memoryOnlyReported_ = true;
            Log::format("PreferenceStore: %s is not open; changes are kept in memory only for this run",
                        path_.c_str());
        }
        return false;
    }
    if (!pending_.empty()) {
        // The exchange leaves a fresh empty map behind, so writes made from now on collect for the
        // next flush.
        writer_->hand(std::exchange(pending_, {}));
    }
    return true;
}

bool PreferenceStore::waitUntilWritten(std::chrono::milliseconds limit) {
    // Covers only what flush() has handed over; changes still in pending_ are not waited for.
    return isPersistent() && writer_->waitUntilWritten(limit);
}

// Ends in one of three states: the file loaded, a new file holding the salvaged rows, or memory
// only. Each early return leaves writer_ null, which is what marks memory only, and destroys the
// local database object, closing its connection.
void PreferenceStore::open() {
    // A bare file name has an empty parent path, and then there is no folder to create.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            // Not a reason to stop: if the folder is really unusable, opening the database fails
            // next and that failure decides the outcome.
            Log::format("PreferenceStore: cannot create %s: %s", folder.c_str(), error.message().c_str());
        }
    }
    auto database = std::make_unique<PreferenceDatabase>(path_);
    std::vector<std::string> unreadable;
    int rc = database->open();
    if (rc == SQLITE_OK) {
        rc = database->load(values_, unreadable);
    }
    if (rc != SQLITE_OK) {
        Log::format("PreferenceStore: cannot use %s: %s", path_.c_str(), database->describe(rc).c_str());
        // load() may have failed partway, after adding some rows, so both results are emptied
        // before salvage or memory-only use.
        values_.clear();
        unreadable.clear();
        locked_ = PreferenceDatabase::isLocked(rc);
        if (!PreferenceDatabase::isDamage(rc)) {
            Log::format("PreferenceStore: %s is not damaged and is left as it is; preferences live in memory only "
                        "for this run", path_.c_str());
            return;
        }
        // Must come before replaceWith(), which renames the file and its journal away from path_.
        values_ = PreferenceSalvage::readFiles(path_);
        rc = database->replaceWith(values_);
        if (rc != SQLITE_OK) {
            Log::format("PreferenceStore: cannot create a new %s: %s; the %zu rows still readable live in memory "
                        "only for this run", path_.c_str(), database->describe(rc).c_str(), values_.size());
            // values_ keeps the salvaged rows, so reads still find them during this run.
            return;
        }
        Log::format("PreferenceStore: kept the %zu rows still readable in the damaged file", values_.size());
    }
    for (const std::string& key : unreadable) {
        // A row of a kind this code does not write (a newer version's, perhaps): it reads as absent
        // and stays in the file as it is, unless the game writes that key itself.
        Log::format("PreferenceStore: keeping the entry \"%s\" in %s, which this version cannot read, as it is",
                    Log::escaped(key).c_str(), path_.c_str());
    }
    // Created last, once the file is usable and values_ is filled; the writer takes over the open
    // database.
    writer_ = std::make_unique<PreferenceWriter>(std::move(database), values_);
}

}  // namespace engine
