#include "platform/save/detail/StorePages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/save/detail/StoreRow.h"

// The layout read here is SQLite's documented file format (version 3): a 100-byte header on
// page 1, b-tree pages, records of serial types, and the write-ahead log's frames. The store
// table is WITHOUT ROWID, so its rows are the records of an index b-tree: (key, kind, value).
namespace pa {

namespace {

using Bytes = std::string_view;

constexpr std::uint8_t kInteriorIndexPage = 0x02;
constexpr std::uint8_t kLeafIndexPage = 0x0a;
constexpr std::uint32_t kWalMagic = 0x377f0682;
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t be(Bytes b, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<std::string> readBounded(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A SQLite varint at `at` within `b`, or nullopt when it runs past the end.
std::optional<std::uint64_t> varint(Bytes b, std::size_t& at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= b.size()) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(b[at++]);
        if (i == 8) return (v << 8) | byte;
        v = (v << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return v;
    }
    return v;
}

class PageFile {
public:
    PageFile(std::string db, std::optional<std::string> wal) : db_(std::move(db)) {
        const std::uint32_t size = db_.size() >= 100 ? be(db_, 16, 2) : 0;
        pageSize_ = size == 1 ? 65536 : size;
        // A damaged header gives the size every store of this game is made with.
        if (pageSize_ < 512 || pageSize_ > 65536 || !std::has_single_bit(pageSize_))
            pageSize_ = 512;
        const std::uint32_t reserved = db_.size() >= 100 ? be(db_, 20, 1) : 0;
        usable_ = pageSize_ - (reserved < 32 ? reserved : 0);
        filePages_ = static_cast<std::uint32_t>((db_.size() + pageSize_ - 1) / pageSize_);
        pages_ = filePages_;
        if (wal) {
            wal_ = std::move(*wal);
            overlayLog();
        }
    }

    std::uint32_t pages() const { return pages_; }
    std::uint32_t usable() const { return usable_; }
    // Page `n` (from 1) as far as it could be read; shorter than a page when the file is cut.
    Bytes page(std::uint32_t n) const {
        if (auto found = logged_.find(n); found != logged_.end()) return found->second;
        const std::size_t from = static_cast<std::size_t>(n - 1) * pageSize_;
        if (n == 0 || from >= db_.size()) return {};
        return Bytes(db_).substr(from, pageSize_);
    }

private:
    // Pages of committed transactions in the log replace the file's.
    void overlayLog() {
        Bytes wal(wal_);
        if (wal.size() < kWalHeader) return;
        const std::uint32_t magic = be(wal, 0, 4);
        if ((magic & ~1u) != kWalMagic || be(wal, 8, 4) != pageSize_) return;
        const bool bigEndian = (magic & 1u) != 0;
        std::uint32_t s0 = 0, s1 = 0;
        checksum(wal.substr(0, 24), bigEndian, s0, s1);
        if (s0 != be(wal, 24, 4) || s1 != be(wal, 28, 4)) return;
        std::map<std::uint32_t, Bytes> pending;
        for (std::size_t at = kWalHeader; at + kFrameHeader + pageSize_ <= wal.size();
             at += kFrameHeader + pageSize_) {
            if (be(wal, at + 8, 4) != be(wal, 16, 4) || be(wal, at + 12, 4) != be(wal, 20, 4))
                break;
            checksum(wal.substr(at, 8), bigEndian, s0, s1);
            checksum(wal.substr(at + kFrameHeader, pageSize_), bigEndian, s0, s1);
            if (s0 != be(wal, at + 16, 4) || s1 != be(wal, at + 20, 4)) break;
            pending[be(wal, at, 4)] = wal.substr(at + kFrameHeader, pageSize_);
            if (const std::uint32_t pagesAfter = be(wal, at + 4, 4); pagesAfter != 0) {
                for (const auto& [n, content] : pending)
                    logged_[n] = content;
                pending.clear();
                // The size after the commit, but never past the pages that exist somewhere.
                const std::uint32_t highest = logged_.empty() ? 0 : logged_.rbegin()->first;
                pages_ = std::min(pagesAfter, std::max(filePages_, highest));
            }
        }
    }

    static void checksum(Bytes b, bool bigEndian, std::uint32_t& s0, std::uint32_t& s1) {
        for (std::size_t i = 0; i + 8 <= b.size(); i += 8) {
            std::uint32_t x0 = be(b, i, 4), x1 = be(b, i + 4, 4);
            if (!bigEndian) {
                x0 = __builtin_bswap32(x0);
                x1 = __builtin_bswap32(x1);
            }
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }

    std::string db_;
    std::string wal_;
    std::map<std::uint32_t, Bytes> logged_;
    std::uint32_t pageSize_ = 512;
    std::uint32_t usable_ = 512;
    std::uint32_t filePages_ = 0;
    std::uint32_t pages_ = 0;
};

// The pages on the free list: they may still hold rows that were deleted or moved.
std::set<std::uint32_t> freePages(const PageFile& f) {
    std::set<std::uint32_t> free;
    const Bytes header = f.page(1);
    if (header.size() < 100) return free;
    for (std::uint32_t trunk = be(header, 32, 4); trunk >= 2 && trunk <= f.pages();) {
        if (!free.insert(trunk).second) break;
        const Bytes page = f.page(trunk);
        if (page.size() < 8) break;
        const std::uint32_t leaves = be(page, 4, 4);
        for (std::uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= page.size(); ++i)
            free.insert(be(page, 8 + 4 * i, 4));
        trunk = be(page, 0, 4);
    }
    return free;
}

// One cell's whole payload, following its overflow chain; nullopt when any of it is missing.
std::optional<std::string> payload(const PageFile& f, Bytes page, std::size_t at,
                                   std::uint64_t size) {
    const std::uint64_t u = f.usable();
    // SQLite's limits on how much of an index cell stays on its own page.
    const std::uint64_t maxLocal = (u - 12) * 64 / 255 - 23;
    const std::uint64_t minLocal = (u - 12) * 32 / 255 - 23;
    std::uint64_t local = size;
    if (size > maxLocal) {
        local = minLocal + (size - minLocal) % (u - 4);
        if (local > maxLocal) local = minLocal;
    }
    const std::uint64_t end = at + local + (local < size ? 4 : 0);
    if (end > page.size() || end > u) return std::nullopt;
    std::string out(page.substr(at, local));
    if (local == size) return out;
    std::uint32_t next = be(page, at + local, 4);
    for (std::uint32_t hops = 0; out.size() < size; ++hops) {
        if (next < 2 || next > f.pages() || hops > f.pages()) return std::nullopt;
        const Bytes overflow = f.page(next);
        const std::uint64_t take = std::min<std::uint64_t>(size - out.size(), u - 4);
        if (overflow.size() < 4 + take) return std::nullopt;
        out.append(overflow.substr(4, take));
        next = be(overflow, 0, 4);
    }
    return out;
}

bool integerType(std::uint64_t t) {
    return (t >= 1 && t <= 6) || t == 8 || t == 9;
}

std::int64_t integerOf(Bytes body, std::size_t at, std::uint64_t type) {
    if (type == 8 || type == 9) return static_cast<std::int64_t>(type - 8);
    static constexpr int kWidth[] = {0, 1, 2, 3, 4, 6, 8};
    const int width = kWidth[type];
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(body[at + static_cast<std::size_t>(i)]);
    // Sign-extend from the stored width.
    const int shift = 64 - 8 * width;
    return static_cast<std::int64_t>(v << shift) >> shift;
}

std::size_t widthOf(std::uint64_t type) {
    static constexpr std::size_t kWidth[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kWidth[type];
    return static_cast<std::size_t>((type - 12) / 2);
}

enum class Cell { Row, Bad, Unreadable };

// Decodes a (key, kind, value) record.
Cell decodeRow(Bytes record, SaveStore::Entry& entry) {
    std::size_t at = 0;
    const auto headerSize = varint(record, at);
    if (!headerSize || *headerSize > record.size()) return Cell::Unreadable;
    std::uint64_t types[3];
    for (auto& type : types) {
        const auto t = varint(record, at);
        if (!t || at > *headerSize) return Cell::Unreadable;
        type = *t;
    }
    if (at != *headerSize) return Cell::Unreadable;
    if (types[0] < 13 || types[0] % 2 == 0 || !integerType(types[1])) return Cell::Unreadable;
    if (types[2] == 10 || types[2] == 11) return Cell::Unreadable;
    std::size_t body = at;
    for (const auto type : types)
        if (widthOf(type) > record.size()) return Cell::Unreadable;
    if (body + widthOf(types[0]) + widthOf(types[1]) + widthOf(types[2]) != record.size())
        return Cell::Unreadable;
    entry.key.assign(record.substr(body, widthOf(types[0])));
    body += widthOf(types[0]);
    const std::int64_t kind = integerOf(record, body, types[1]);
    body += widthOf(types[1]);
    StoredValue value;
    if (types[2] == 7) {
        value.isReal = true;
        // The big-endian bits of an IEEE double (memcpy: the web's library has no bit_cast).
        const std::uint64_t bits =
            (static_cast<std::uint64_t>(be(record, body, 4)) << 32) | be(record, body + 4, 4);
        std::memcpy(&value.real, &bits, sizeof bits);
    } else if (integerType(types[2])) {
        value.integer = integerOf(record, body, types[2]);
    } else {
        return Cell::Bad;
    }
    return readValue(kind, value, entry) == RowValue::Read ? Cell::Row : Cell::Bad;
}

// True when `page` is laid out as a page of an index b-tree.
bool tablePage(const PageFile& f, Bytes page) {
    if (page.size() < 8) return false;
    const auto type = static_cast<std::uint8_t>(page[0]);
    if (type != kInteriorIndexPage && type != kLeafIndexPage) return false;
    const std::size_t header = type == kLeafIndexPage ? 8 : 12;
    // A page whose cell list cannot fit is no table page: its bytes say nothing of rows.
    return page.size() >= header && header + 2 * std::size_t{be(page, 3, 2)} <= f.usable();
}

// Reads the rows of one table page; adds the pages it names as children to `children`.
void readPage(const PageFile& f, Bytes page, PageRows& out, std::set<std::uint32_t>& children) {
    if (!tablePage(f, page)) return;
    const auto type = static_cast<std::uint8_t>(page[0]);
    const std::size_t header = type == kLeafIndexPage ? 8 : 12;
    const std::uint32_t cells = be(page, 3, 2);
    if (type == kInteriorIndexPage) children.insert(be(page, 8, 4));
    for (std::uint32_t i = 0; i < cells; ++i) {
        const std::size_t slot = header + 2 * static_cast<std::size_t>(i);
        std::size_t at = slot + 2 <= page.size() ? be(page, slot, 2) : page.size();
        if (at < header + 2 * static_cast<std::size_t>(cells) || at >= f.usable()) {
            ++out.unreadableCells;
            continue;
        }
        if (type == kInteriorIndexPage) {
            if (at + 4 <= page.size()) children.insert(be(page, at, 4));
            at += 4;
        }
        const Bytes local = page.substr(0, std::min<std::size_t>(page.size(), f.usable()));
        const auto size = varint(local, at);
        const auto record = size ? payload(f, page, at, *size) : std::nullopt;
        SaveStore::Entry entry;
        switch (record ? decodeRow(*record, entry) : Cell::Unreadable) {
            case Cell::Row:
                out.entries.push_back(std::move(entry));
                break;
            case Cell::Bad:
                out.badKeys.push_back(entry.key);
                break;
            case Cell::Unreadable:
                ++out.unreadableCells;
                break;
        }
    }
}

}  // namespace

PageRows readStorePages(const std::filesystem::path& file, int applicationId,
                        std::uintmax_t maxBytes) {
    PageRows out;
    std::optional<std::string> db = readBounded(file, maxBytes);
    if (!db) return out;
    PageFile f(std::move(*db), readBounded(file.string() + "-wal", maxBytes));
    const Bytes header = f.page(1);
    if (header.size() < 100 || be(header, 68, 4) != static_cast<std::uint32_t>(applicationId))
        return out;
    out.ours = true;
    const std::set<std::uint32_t> free = freePages(f);
    std::set<std::uint32_t> children;
    // Page 1 is the schema's own table.
    for (std::uint32_t n = 2; n <= f.pages(); ++n)
        if (free.count(n) == 0) readPage(f, f.page(n), out, children);
    for (const std::uint32_t child : children)
        out.lostPages += !tablePage(f, f.page(child));
    return out;
}

}  // namespace pa
