// Decoding preference rows straight from the pages of a damaged SQLite file and its write-ahead log.
#include "engine/services/PreferenceSalvage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Recovers preference rows from the raw bytes of a database file and its write-ahead log. The log
// is decoded first, into a map of the page images its commits left; readRows then settles on a
// page size, from the file header or by trying candidates. For each size a PageSource lays the
// log's pages over the file's, and scanPages decodes the cells of each index page by itself. Pages
// are handled as views into the caller's bytes, which must outlive the scan; decodeRow makes the
// owned copies. A failed check drops one cell, one page or the rest of the log, and the scan goes
// on.
constexpr std::string_view kDatabaseMagic("SQLite format 3\0", 16);
constexpr std::size_t kDatabaseHeaderBytes = 100;
constexpr std::uint32_t kJournalMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kJournalMagicBigEndianSums = 0x377f0683;
constexpr std::size_t kJournalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint8_t kInteriorIndexPage = 0x02;
constexpr std::uint8_t kLeafIndexPage = 0x0A;
// SQLite's own floor for the usable part of a page.
constexpr std::size_t kMinUsableBytes = 480;
// No row this code writes comes near it; a larger payload is damage.
constexpr std::uint64_t kMaxPayloadBytes = 1024 * 1024;
// Tried when the header does not say, the default first.
constexpr std::array<std::size_t, 8> kPageSizes = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};

// Goes through unsigned char because plain char may be signed: a byte of 0xFF would otherwise
// widen to 0xFFFFFFFF and spoil the shifts and ors built on it. No bounds check here or in the
// readers below, so callers check the length first.
std::uint32_t byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 24 | byteAt(bytes, at + 1) << 16 | byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at + 3) << 24 | byteAt(bytes, at + 2) << 16 | byteAt(bytes, at + 1) << 8 | byteAt(bytes, at);
}

std::uint32_t bigEndian16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

// A power of two has a single bit set, so clearing the lowest set bit leaves zero: 4096 & 4095 is
// 0, while 1536 & 1535 is 1024.
bool isPageSize(std::size_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The write-ahead log's running checksum over `bytes` (a multiple of 8 long).
void addToChecksum(std::string_view bytes, bool bigEndianWords, std::uint32_t& s0, std::uint32_t& s1) {
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const std::uint32_t x0 = bigEndianWords ? bigEndian32(bytes, at) : littleEndian32(bytes, at);
        const std::uint32_t x1 = bigEndianWords ? bigEndian32(bytes, at + 4) : littleEndian32(bytes, at + 4);
        // The order matters: s1 takes in the s0 just updated, not the previous one. Unsigned
        // wraparound is part of the sum.
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

// The pages the write-ahead log holds as of its last intact commit.
struct Journal {
    std::size_t pageSize = 0;
    // Views into the log's bytes, not copies, so a Journal is valid only as long as the buffer
    // given to readJournal.
    std::map<std::uint32_t, std::string_view> pages;
    // The database's size in pages after that commit (0: no commit).
    std::uint32_t databasePages = 0;
};

// Returns an empty Journal (page size 0) when the log's header does not hold. Otherwise it walks
// the frames in order and stops at the first that fails a check; because the checksum runs on from
// frame to frame, nothing after a bad frame could be verified.
Journal readJournal(std::string_view bytes) {
    Journal journal;
    if (bytes.size() < kJournalHeaderBytes) {
        return journal;
    }
    const std::uint32_t magic = bigEndian32(bytes, 0);
    if (magic != kJournalMagicLittleEndianSums && magic != kJournalMagicBigEndianSums) {
        return journal;
    }
    // The magic number only tells how words are read for the checksum. The header fields
    // themselves, and the stored sums, are big-endian either way.
    const bool bigEndianWords = magic == kJournalMagicBigEndianSums;
    const std::size_t pageSize = bigEndian32(bytes, 8);
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    // The header's own sum covers its first 24 bytes and is also the starting value for the first
    // frame, so s0 and s1 are not reset after this.
    addToChecksum(bytes.substr(0, 24), bigEndianWords, s0, s1);
    if (!isPageSize(pageSize) || s0 != bigEndian32(bytes, 24) || s1 != bigEndian32(bytes, 28)) {
        return journal;
    }
    journal.pageSize = pageSize;
    const std::uint32_t salt1 = bigEndian32(bytes, 16);
    const std::uint32_t salt2 = bigEndian32(bytes, 20);
    // Pages of the transaction being read. They reach journal.pages only at a commit frame, so a
    // transaction cut off by a crash or by damage is dropped whole when the loop ends.
    std::map<std::uint32_t, std::string_view> uncommitted;
    for (std::size_t at = kJournalHeaderBytes; at + kFrameHeaderBytes + pageSize <= bytes.size();
         at += kFrameHeaderBytes + pageSize) {
        const std::string_view header = bytes.substr(at, kFrameHeaderBytes);
        const std::string_view page = bytes.substr(at + kFrameHeaderBytes, pageSize);
        // Frames whose salts differ from the header's are left over from an earlier use of the log
        // file, which SQLite overwrites from the start without truncating it first.
        if (bigEndian32(header, 8) != salt1 || bigEndian32(header, 12) != salt2) {
            break;
        }
        // Only the first 8 bytes of a frame header, page number and commit size, are summed; the
        // salts and the sums themselves are left out.
        addToChecksum(header.substr(0, 8), bigEndianWords, s0, s1);
        addToChecksum(page, bigEndianWords, s0, s1);
        const std::uint32_t pageNumber = bigEndian32(header, 0);
        if (s0 != bigEndian32(header, 16) || s1 != bigEndian32(header, 20) || pageNumber == 0) {
            break;
        }
        uncommitted[pageNumber] = page;
        // A nonzero size marks the last frame of a transaction. If page 5 was written by two
        // commits, the later image replaces the earlier one here.
        if (const std::uint32_t pagesAfterCommit = bigEndian32(header, 4); pagesAfterCommit != 0) {
            for (const auto& [number, image] : uncommitted) {
                journal.pages[number] = image;
            }
            uncommitted.clear();
            journal.databasePages = pagesAfterCommit;
        }
    }
    return journal;
}

// An SQLite variable-length integer at `at`, which moves past it; none when it runs off the end.
std::optional<std::uint64_t> readVarint(std::string_view bytes, std::size_t& at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (i == 8) {
            return value << 8 | byte;
        }
        value = value << 7 | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    return value;
}

// The column of serial type `serial` at `at` in a record's body, which moves past it.
std::optional<StoredColumn> readColumn(std::string_view body, std::uint64_t serial, std::size_t& at) {
    // Indexed by serial type: widths are not regular, type 5 takes 6 bytes and type 6 takes 8.
    static constexpr std::array<std::size_t, 7> kIntegerBytes = {0, 1, 2, 3, 4, 6, 8};
    if (serial == 0) {
        return StoredColumn(StoredNull{});
    }
    // These two types stand for the constants 0 and 1 and take no bytes in the body, so `at` stays
    // where it is.
    if (serial == 8 || serial == 9) {
        return StoredColumn(std::int64_t{serial == 9 ? 1 : 0});
    }
    if (serial <= 7) {
        const std::size_t length = serial == 7 ? 8 : kIntegerBytes[serial];
        if (at + length > body.size()) {
            return std::nullopt;
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < length; ++i) {
            bits = bits << 8 | static_cast<unsigned char>(body[at + i]);
        }
        at += length;
        if (serial == 7) {
            double real = 0.0;
            std::memcpy(&real, &bits, sizeof real);
            return StoredColumn(real);
        }
        // Sign-extend from the stored width.
        const unsigned shift = static_cast<unsigned>(64 - 8 * length);
        // Moving the value to the top and shifting back as signed copies its sign bit down: the
        // single byte 0xFF is shifted by 56 both ways and gives -1. Length is at least 1 here,
        // since type 0 returned earlier, so the shift stays below 64.
        return StoredColumn(static_cast<std::int64_t>(bits << shift) >> shift);
    }
    // Types 10 and 11 are reserved by SQLite and do not occur in a well-formed file.
    if (serial < 12) {
        return std::nullopt;
    }
    // Even types are blobs, odd ones text: type 23 is a text of (23 - 12) / 2 = 5 bytes.
    const std::uint64_t length = (serial - 12) / 2;
    // Compared by subtraction because a damaged length can be so large that at + length would
    // wrap; `at` never passes the end, so the difference cannot.
    if (length > body.size() - at) {
        return std::nullopt;
    }
    const std::string_view bytes = body.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    return serial % 2 == 1 ? StoredColumn(bytes) : StoredColumn(StoredBlob{});
}

// A record of exactly (text key, integer type, value) that decodes to a preference value.
std::optional<std::pair<std::string, PreferenceValue>> decodeRow(std::string_view record) {
    std::size_t at = 0;
    const std::optional<std::uint64_t> headerBytes = readVarint(record, at);
    if (!headerBytes || *headerBytes > record.size() || *headerBytes < at) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> serials;
    // Reads up to four types, one more than a row has, so that a record with extra columns is
    // noticed below without collecting a long list.
    while (at < *headerBytes && serials.size() <= 3) {
        const std::optional<std::uint64_t> serial = readVarint(record, at);
        if (!serial) {
            return std::nullopt;
        }
        serials.push_back(*serial);
    }
    // `at` differs from the header length when the last type ran over the header's end.
    if (serials.size() != 3 || at != *headerBytes) {
        return std::nullopt;
    }
    std::array<StoredColumn, 3> columns;
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<StoredColumn> column = readColumn(record, serials[i], at);
        if (!column) {
            return std::nullopt;
        }
        columns[i] = *column;
    }
    const auto* key = std::get_if<std::string_view>(&columns[0]);
    const auto* type = std::get_if<std::int64_t>(&columns[1]);
    if (key == nullptr || type == nullptr) {
        return std::nullopt;
    }
    std::optional<PreferenceValue> value = decodePreferenceValue(*type, columns[2]);
    if (!value) {
        return std::nullopt;
    }
    return std::pair{std::string(*key), std::move(*value)};
}

// The pages of a database laid out with one page size, the log's copies over the file's.
class PageSource {
public:
    PageSource(std::string_view database, const Journal& journal, std::size_t pageSize, std::size_t reserved)
        : database_(database), journal_(journal), pageSize_(pageSize), usable_(pageSize - reserved) {
        const std::size_t filePages = (database.size() + pageSize - 1) / pageSize;
        const std::size_t journalPages = journal.pages.empty() ? 0 : journal.pages.rbegin()->first;
        // The size recorded by the last commit wins over the file's length, as the file may not
        // have caught up with the log yet. Without a commit, a partial last page counts as a page
        // because the division rounds up.
        pageCount_ = journal.databasePages != 0 ? journal.databasePages : std::max(filePages, journalPages);
        // Each page may lead through one overflow page per page of the file, at most, in all.
        overflowBudget_ = 2 * pageCount_ + 16;
    }

    std::size_t pageCount() const { return pageCount_; }
    std::size_t usable() const { return usable_; }

    // Page `number` (from 1), cut short where the file ends; empty when it is not there.
    std::string_view page(std::size_t number) const {
        // Log images are only used when laid out with the page size being tried; otherwise the
        // same page number would mean a different range of bytes.
        if (journal_.pageSize == pageSize_) {
            if (const auto it = journal_.pages.find(static_cast<std::uint32_t>(number)); it != journal_.pages.end()) {
                return it->second.substr(0, usable_);
            }
        }
        const std::size_t start = (number - 1) * pageSize_;
        return start < database_.size() ? database_.substr(start, usable_) : std::string_view();
    }

    // The payload of the cell at `at` in `image`, its overflow pages followed; none when it does not read.
    std::optional<std::string> payload(std::string_view image, std::size_t at) {
        const std::optional<std::uint64_t> size = readVarint(image, at);
        if (!size || *size > kMaxPayloadBytes) {
            return std::nullopt;
        }
        // How much of an index cell's payload lies on its page (the file format's rule).
        const std::size_t maxLocal = (usable_ - 12) * 64 / 255 - 23;
        const std::size_t minLocal = (usable_ - 12) * 32 / 255 - 23;
        std::size_t local = static_cast<std::size_t>(*size);
        if (local > maxLocal) {
            const std::size_t spill = minLocal + (local - minLocal) % (usable_ - 4);
            local = spill <= maxLocal ? spill : minLocal;
        }
        if (local > image.size() - std::min(at, image.size())) {
            return std::nullopt;
        }
        std::string bytes(image.substr(at, local));
        if (local == *size) {
            return bytes;
        }
        if (at + local + 4 > image.size()) {
            return std::nullopt;
        }
        std::uint32_t next = bigEndian32(image, at + local);
        while (bytes.size() < *size) {
            // The budget is shared by all cells of this source, so many damaged cells pointing
            // into the same long chain cannot multiply the work. Once it is spent, rows that need
            // overflow pages are refused while the others still read.
            if (next == 0 || next > pageCount_ || overflowBudget_ == 0) {
                return std::nullopt;
            }
            --overflowBudget_;
            const std::string_view overflow = page(next);
            if (overflow.size() < 4) {
                return std::nullopt;
            }
            const std::size_t wanted = static_cast<std::size_t>(*size) - bytes.size();
            bytes.append(overflow.substr(4, std::min(wanted, overflow.size() - 4)));
            next = bigEndian32(overflow, 0);
            // A page cut short in mid-chain would leave a gap and shift all later bytes, so the
            // row is given up. A short last page is fine if it held what was still wanted.
            if (bytes.size() < *size && overflow.size() < usable_) {
                return std::nullopt;
            }
        }
        return bytes;
    }

private:
    std::string_view database_;
    const Journal& journal_;
    std::size_t pageSize_;
    std::size_t usable_;
    std::size_t pageCount_ = 0;
    std::size_t overflowBudget_ = 0;
};

// Visits pages by number and never follows child pointers, so a destroyed parent page does not
// hide the rows below it.
PreferenceEntries scanPages(PageSource& pages) {
    PreferenceEntries rows;
    for (std::size_t number = 1; number <= pages.pageCount(); ++number) {
        const std::string_view image = pages.page(number);
        // Page 1 starts with the file header.
        const std::size_t header = number == 1 ? kDatabaseHeaderBytes : 0;
        if (image.size() < header + 12) {
            continue;
        }
        const auto type = static_cast<std::uint8_t>(image[header]);
        // Both kinds hold rows: in an index b-tree the interior cells carry full records of their
        // own, not just separators, so skipping them would lose rows.
        if (type != kInteriorIndexPage && type != kLeafIndexPage) {
            continue;
        }
        const bool interior = type == kInteriorIndexPage;
        const std::size_t cells = bigEndian16(image, header + 3);
        const std::size_t pointers = header + (interior ? 12 : 8);
        // The cell count may be garbage, so the page's end bounds the loop as well.
        for (std::size_t cell = 0; cell < cells && pointers + 2 * cell + 2 <= image.size(); ++cell) {
            const std::size_t at = bigEndian16(image, pointers + 2 * cell);
            // An interior cell starts with the page number of its left child.
            const std::size_t payloadAt = at + (interior ? 4 : 0);
            // Cell offsets count from the start of the page, on page 1 too. A cell cannot lie
            // before the pointer array.
            if (at < pointers || payloadAt >= image.size()) {
                continue;
            }
            if (const std::optional<std::string> record = pages.payload(image, payloadAt)) {
                if (auto row = decodeRow(*record)) {
                    rows.emplace(std::move(row->first), std::move(row->second));
                }
            }
        }
    }
    return rows;
}

// The file's first `limit` bytes, or as many as can be read; none for a missing file.
std::string readAtMost(const std::string& path, std::size_t limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes may arrive than the size promised, and none when the file does not open; the
    // zero filler must not pass for file contents.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

}  // namespace

PreferenceEntries PreferenceSalvage::readRows(std::string_view database, std::string_view journal) {
    const Journal pages = readJournal(journal);
    const bool headerReads = database.size() >= kDatabaseHeaderBytes && database.substr(0, 16) == kDatabaseMagic;
    std::vector<std::size_t> pageSizes;
    std::size_t reserved = 0;
    if (headerReads) {
        // 65536 does not fit the 16-bit field, so the format stores it as 1.
        const std::size_t stated = bigEndian16(database, 16) == 1 ? 65536 : bigEndian16(database, 16);
        if (isPageSize(stated)) {
            pageSizes.push_back(stated);
            reserved = static_cast<unsigned char>(database[20]);
        }
    }
    // Without a stated size, the log's is tried first as its checksum vouches for it, then the
    // common ones. `reserved` stays 0 for these guesses.
    if (pageSizes.empty()) {
        if (pages.pageSize != 0) {
            pageSizes.push_back(pages.pageSize);
        }
        for (const std::size_t size : kPageSizes) {
            if (size != pages.pageSize) {
                pageSizes.push_back(size);
            }
        }
    }
    PreferenceEntries best;
    for (const std::size_t pageSize : pageSizes) {
        // Also keeps the local-payload arithmetic in PageSource::payload from going below zero: a
        // 512-byte page may reserve at most 32 bytes.
        if (pageSize - reserved < kMinUsableBytes) {
            continue;
        }
        PageSource source(database, pages, pageSize, reserved);
        PreferenceEntries rows = scanPages(source);
        // Strictly more rows are needed to replace the best, so on a tie the size tried earlier
        // stays.
        if (rows.size() > best.size()) {
            best = std::move(rows);
        }
    }
    return best;
}

PreferenceEntries PreferenceSalvage::readFiles(const std::string& databasePath) {
    const std::string database = readAtMost(databasePath, kMaxFileBytes);
    const std::string journal = readAtMost(databasePath + "-wal", kMaxFileBytes);
    return readRows(database, journal);
}

}  // namespace engine
