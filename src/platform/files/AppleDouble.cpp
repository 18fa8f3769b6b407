/*
 * Keeps single entries of a file, such as its resource fork, in a "._" side file beside it. The
 * free functions work on the whole side file: load() parses it into an AppleDoubleFile, the entry
 * is looked up or changed in memory, and save() serializes everything back in one atomic write.
 * Offsets are not stored in memory; serialize() works them out afresh. A missing side file is kept
 * apart from an unreadable one throughout, because only the first may be created anew.
 */
#include "platform/files/AppleDouble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/FileWriting.h"

namespace platform::appledouble {
namespace {

constexpr std::uint32_t kMagic = 0x00051607;
constexpr std::uint32_t kVersion2 = 0x00020000;
// Accepted by parse() only; serialize() writes version 2 whatever was read.
constexpr std::uint32_t kVersion1 = 0x00010000;
// Magic 4, version 4, filler 16 and count 2 bytes; a descriptor is three 4-byte numbers.
constexpr int kHeaderSize = 26;
constexpr int kDescriptorSize = 12;

// Does no bounds check: the caller must know that four bytes from `at` exist. The unsigned view
// keeps bytes of 0x80 and above from being sign-extended into the higher bits.
std::uint32_t be32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
std::uint16_t be16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return std::uint16_t((p[0] << 8) | p[1]);
}
void put32(QByteArray& b, std::uint32_t v) {
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void put16(QByteArray& b, std::uint16_t v) { b.append(char(v >> 8)).append(char(v)); }

}  // namespace

std::optional<AppleDoubleFile> AppleDoubleFile::parse(const QByteArray& bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    if (be32(bytes, 0) != kMagic) return std::nullopt;
    const std::uint32_t version = be32(bytes, 4);
    if (version != kVersion2 && version != kVersion1) return std::nullopt;
    AppleDoubleFile f;
    f.filler_ = bytes.mid(8, 16);
    const int count = be16(bytes, 24);
    // Makes sure the whole descriptor table is there before the loop reads it: two entries need 26
    // + 2 * 12 = 50 bytes.
    if (bytes.size() < kHeaderSize + qsizetype(count) * kDescriptorSize) return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const qsizetype d = kHeaderSize + qsizetype(i) * kDescriptorSize;
        const std::uint32_t id = be32(bytes, d);
        const std::uint64_t offset = be32(bytes, d + 4);
        const std::uint64_t length = be32(bytes, d + 8);
        // The sum is made in 64 bits because in 32 it could wrap: offset 0xFFFFFFFF with length 2
        // would give 1 and pass.
        if (offset + length > std::uint64_t(bytes.size())) return std::nullopt;
        f.entries_.push_back({id, bytes.mid(qsizetype(offset), qsizetype(length))});
    }
    return f;
}

// Entry data is packed right behind the descriptor table in list order. With two entries of 32 and
// 100 bytes, the offsets are 50 and 82 and the file is 182 bytes long.
QByteArray AppleDoubleFile::serialize() const {
    QByteArray out;
    put32(out, kMagic);
    put32(out, kVersion2);
    // Pads or cuts to exactly 16 bytes, which holds the count at byte 24 where parse() looks for
    // it.
    out.append(filler_.leftJustified(16, '\0', true));
    put16(out, std::uint16_t(entries_.size()));
    std::uint32_t offset = std::uint32_t(kHeaderSize + entries_.size() * kDescriptorSize);
    for (const Entry& e : entries_) {
        put32(out, e.id);
        put32(out, offset);
        put32(out, std::uint32_t(e.data.size()));
        // Must advance by the same sizes, in the same order, as the data loop below appends.
        offset += std::uint32_t(e.data.size());
    }
    for (const Entry& e : entries_) out.append(e.data);
    return out;
}

// The first match wins when an id occurs twice. The pointer goes into entries_, so it must not be
// kept over setEntry() or removeEntry().
const Entry* AppleDoubleFile::entry(std::uint32_t id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void AppleDoubleFile::setEntry(std::uint32_t id, const QByteArray& data) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            // Replaced in place, so an existing entry keeps its position among the others.
            e.data = data;
            return;
        }
    }
    // The Finder information goes first and the resource fork last, as macOS lays them out.
    if (id == kFinderInfoEntry)
        entries_.insert(entries_.begin(), Entry{id, data});
    else
        entries_.push_back({id, data});
}

bool AppleDoubleFile::removeEntry(std::uint32_t id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id == id) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

QString sidePath(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("._") + info.fileName());
}

namespace {

enum class Load { Ok, NoFile, Failed };

// `out` is assigned only on Ok; after NoFile it is still the caller's empty object, which
// writeEntry() then fills. `error` may be null and is set only on Failed.
Load load(const QString& side, AppleDoubleFile& out, QString* error) {
    QFile f(side);
    if (!f.exists()) return Load::NoFile;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return Load::Failed;
    }
    auto parsed = AppleDoubleFile::parse(f.readAll());
    if (!parsed) {
        if (error) *error = QStringLiteral("not an AppleDouble file: ") + side;
        return Load::Failed;
    }
    out = std::move(*parsed);
    return Load::Ok;
}

bool save(const QString& side, const AppleDoubleFile& file, QString* error) {
    const WriteResult written = writeFileAtomically(side, file.serialize());
    if (!written.ok() && error) *error = written.message;
    return written.ok();
}

}  // namespace

ReadResult readEntry(const QString& path, std::uint32_t id) {
    ReadResult r;
    AppleDoubleFile file;
    // ReadResult has no room for a message, so the reason for a failure is dropped here.
    switch (load(sidePath(path), file, nullptr)) {
        case Load::NoFile:
            r.status = Status::Absent;
            return r;
        case Load::Failed:
            r.status = Status::Failed;
            return r;
        case Load::Ok:
            break;
    }
    if (const Entry* e = file.entry(id)) {
        // An entry of zero length is still Ok with empty data, unlike Absent.
        r.status = Status::Ok;
        r.data = e->data;
    } else {
        r.status = Status::Absent;
    }
    return r;
}

bool writeEntry(const QString& path, std::uint32_t id, const QByteArray& data, QString* error) {
    const QString side = sidePath(path);
    AppleDoubleFile file;
    // A side file that exists but cannot be read is left alone rather than overwritten.
    if (load(side, file, error) == Load::Failed) return false;
    file.setEntry(id, data);
    return save(side, file, error);
}

Status removeEntry(const QString& path, std::uint32_t id, QString* error) {
    const QString side = sidePath(path);
    AppleDoubleFile file;
    switch (load(side, file, error)) {
        case Load::NoFile:
            return Status::Absent;
        case Load::Failed:
            return Status::Failed;
        case Load::Ok:
            break;
    }
    // Returns before any write, so the side file stays untouched when the entry is not in it.
    if (!file.removeEntry(id)) return Status::Absent;
    // With its last entry gone the side file is deleted instead of being saved as a bare header.
    if (file.entries().empty()) {
        if (!QFile::remove(side)) {
            if (error) *error = QStringLiteral("cannot remove ") + side;
            return Status::Failed;
        }
        return Status::Ok;
    }
    return save(side, file, error) ? Status::Ok : Status::Failed;
}

}  // namespace platform::appledouble
