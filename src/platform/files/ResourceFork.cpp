/*
 * Turns a Mac resource fork from bytes into a list of resources and back, and moves the raw bytes
 * between a file and its storage. parse checks each offset against the area it points into before
 * it reads there, while serialize lays the areas out afresh from the list. The two storage
 * functions know nothing of that layout: a caller reads the bytes, parses them, edits the list,
 * serializes it and writes the result. Reading asks the extended attribute before the AppleDouble
 * side file, and writing is arranged around that order.
 */
#include "platform/files/ResourceFork.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/AppleDouble.h"
#include "platform/files/ExtendedAttributes.h"

namespace platform {
namespace {

constexpr qsizetype kHeaderSize = 16;
constexpr qsizetype kMapHeaderSize = 28;
constexpr qsizetype kTypeEntrySize = 8;
constexpr qsizetype kRefEntrySize = 12;
constexpr qsizetype kDataAreaStart = 256;  // header and the reserved system/application bytes
constexpr std::uint16_t kNoName = 0xFFFF;

// Numbers in a fork are big-endian. The bytes go through unsigned char because a plain char of
// 0x80 or more can be negative and would spread its sign over the higher bytes. No bounds check
// here: the caller must know that four bytes exist at that offset.
std::uint32_t be32(QByteArrayView b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
std::uint32_t be24(QByteArrayView b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
}
std::uint16_t be16(QByteArrayView b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return std::uint16_t((p[0] << 8) | p[1]);
}
void put32(QByteArray& b, std::uint32_t v) {
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void put24(QByteArray& b, std::uint32_t v) {
    b.append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void put16(QByteArray& b, std::uint16_t v) { b.append(char(v >> 8)).append(char(v)); }

// [at, at + len) lies inside [0, size).
bool inside(std::uint64_t at, std::uint64_t len, std::uint64_t size) {
    // Comparing len with the room that is left avoids the sum at + len, which could wrap. For size
    // 12, at 10 with len 4 asks whether 4 <= 2 and fails; at 12 with len 0 passes.
    return at <= size && len <= size - at;
}

std::optional<ResourceFork> fail(QString* error, const char* what) {
    if (error) *error = QString::fromLatin1(what);
    return std::nullopt;
}

}  // namespace

std::optional<ResourceFork> ResourceFork::parse(const QByteArray& bytes, QString* error) {
    const std::uint64_t size = std::uint64_t(bytes.size());
    if (size < std::uint64_t(kHeaderSize))
        return fail(error, "resource fork shorter than its header");
    const std::uint64_t dataOffset = be32(bytes, 0);
    const std::uint64_t mapOffset = be32(bytes, 4);
    const std::uint64_t dataLength = be32(bytes, 8);
    const std::uint64_t mapLength = be32(bytes, 12);
    // Both areas must fit in the fork before their contents are looked at, so the later checks
    // need only dataLength and mapLength.
    if (!inside(dataOffset, dataLength, size))
        return fail(error, "resource data area outside the fork");
    // The fixed 28 bytes are required here because the reads at 22, 24 and 26 below have no check
    // of their own.
    if (!inside(mapOffset, mapLength, size) || mapLength < std::uint64_t(kMapHeaderSize))
        return fail(error, "resource map outside the fork");

    // A view into the fork's own bytes: no copy of the map.
    const QByteArrayView map =
        QByteArrayView(bytes).sliced(qsizetype(mapOffset), qsizetype(mapLength));
    const std::uint64_t typeList = be16(map, 24);
    const std::uint64_t nameList = be16(map, 26);
    if (!inside(typeList, 2, mapLength)) return fail(error, "type list outside the map");

    ResourceFork fork;
    fork.forkAttributes = be16(map, 22);
    // The stored count is one less than the real one, so 0xFFFF stands for no types: 65535 + 1 is
    // 65536, which the mask turns into 0.
    const int typeCount = (be16(map, qsizetype(typeList)) + 1) & 0xFFFF;
    if (!inside(typeList + 2, std::uint64_t(typeCount) * kTypeEntrySize, mapLength))
        return fail(error, "type list runs past the map");

    for (int t = 0; t < typeCount; ++t) {
        const qsizetype entry = qsizetype(typeList + 2 + std::uint64_t(t) * kTypeEntrySize);
        const std::uint32_t type = be32(map, entry);
        const int refCount = be16(map, entry + 4) + 1;
        // Reference lists are addressed from the start of the type list, not of the map: with the
        // type list at 28, an offset of 18 means map byte 46.
        const std::uint64_t refList = typeList + be16(map, entry + 6);
        if (!inside(refList, std::uint64_t(refCount) * kRefEntrySize, mapLength))
            return fail(error, "reference list outside the map");
        for (int r = 0; r < refCount; ++r) {
            const qsizetype ref = qsizetype(refList + std::uint64_t(r) * kRefEntrySize);
            Resource res;
            res.type = type;
            // The cast keeps negative ids: 0xFFFF becomes -1.
            res.id = std::int16_t(be16(map, ref));
            const std::uint16_t nameOffset = be16(map, ref + 2);
            res.attributes = std::uint8_t(map[ref + 4]);
            // A three-byte offset counted from the start of the data area, pointing at the
            // resource's length and not at its first data byte.
            const std::uint64_t dataAt = be24(map, ref + 5);
            if (nameOffset != kNoName) {
                const std::uint64_t nameAt = nameList + nameOffset;
                if (!inside(nameAt, 1, mapLength))
                    return fail(error, "resource name outside the map");
                // The length byte is read as unsigned, so names of 128 to 255 bytes work. Length 0
                // gives an empty name, which stays distinct from no name.
                const std::uint64_t nameLen = std::uint8_t(map[qsizetype(nameAt)]);
                if (!inside(nameAt + 1, nameLen, mapLength))
                    return fail(error, "resource name runs past the map");
                res.name = map.sliced(qsizetype(nameAt + 1), qsizetype(nameLen)).toByteArray();
            }
            // The four length bytes must lie in the data area before be32 reads them; only then
            // can the length itself be checked.
            if (!inside(dataAt, 4, dataLength))
                return fail(error, "resource data outside the data area");
            const std::uint64_t len = be32(bytes, qsizetype(dataOffset + dataAt));
            if (!inside(dataAt + 4, len, dataLength))
                return fail(error, "resource data runs past the data area");
            res.data = bytes.mid(qsizetype(dataOffset + dataAt + 4), qsizetype(len));
            fork.resources_.push_back(std::move(res));
        }
    }
    return fork;
}

QByteArray ResourceFork::serialize() const {
    // Types in the order of their first resource.
    std::vector<std::uint32_t> types;
    // The linear search keeps the order of first appearance. Resources of interleaved types are
    // written grouped by type, so parsing the result can give another order than resources_ had.
    for (const Resource& r : resources_)
        if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);

    QByteArray data;
    QByteArray names;
    QByteArray refs;
    QByteArray typeList;
    put16(typeList, std::uint16_t(types.size() - 1));  // 0xFFFF for no types
    // Start of the first reference list, counted from the type list as parse expects: with two
    // types 2 + 2 * 8 = 18.
    const qsizetype refsStart = 2 + qsizetype(types.size()) * kTypeEntrySize;
    for (std::uint32_t type : types) {
        int count = 0;
        // Taken before the inner loop appends, so it marks this type's first reference.
        const qsizetype refOffset = refsStart + refs.size();
        for (const Resource& r : resources_) {
            if (r.type != type) continue;
            ++count;
            put16(refs, std::uint16_t(r.id));
            if (r.name) {
                // The offset has to be noted before the name is appended, or it would point behind
                // it. The same holds for data.size() below.
                put16(refs, std::uint16_t(names.size()));
                // The length is stored in one byte, so a longer name is cut to 255 bytes.
                const QByteArray name = r.name->left(255);
                names.append(char(name.size())).append(name);
            } else {
                put16(refs, kNoName);
            }
            refs.append(char(r.attributes));
            put24(refs, std::uint32_t(data.size()));
            // Fills the entry up to kRefEntrySize; parse does not read these four bytes.
            put32(refs, 0);
            put32(data, std::uint32_t(r.data.size()));
            data.append(r.data);
        }
        put32(typeList, type);
        put16(typeList, std::uint16_t(count - 1));
        put16(typeList, std::uint16_t(refOffset));
    }

    const std::uint32_t dataOffset = std::uint32_t(kDataAreaStart);
    const std::uint32_t mapOffset = dataOffset + std::uint32_t(data.size());
    const qsizetype typeListOffset = kMapHeaderSize;
    const qsizetype nameListOffset = typeListOffset + typeList.size() + refs.size();
    // One unnamed resource of 5 bytes gives 9 bytes of data, so the map starts at 265. The name
    // list is then at 28 + 10 + 12 = 50, and with no names the map is 50 bytes long.
    const std::uint32_t mapLength = std::uint32_t(nameListOffset + names.size());

    QByteArray header;
    put32(header, dataOffset);
    put32(header, mapOffset);
    put32(header, std::uint32_t(data.size()));
    put32(header, mapLength);

    QByteArray out = header;
    // 240 zero bytes after the 16 of the header bring the data to offset 256, the value written as
    // dataOffset.
    out.append(QByteArray(kDataAreaStart - kHeaderSize, '\0'));
    out.append(data);
    out.append(header);  // the map begins with a copy of the header
    put32(out, 0);       // handle to the next map
    put16(out, 0);       // file reference number
    put16(out, forkAttributes);
    put16(out, std::uint16_t(typeListOffset));
    put16(out, std::uint16_t(nameListOffset));
    // This order must match the offsets computed above: type list, reference lists, then names.
    out.append(typeList).append(refs).append(names);
    return out;
}

const Resource* ResourceFork::find(std::uint32_t type, std::int16_t id) const {
    // The first match wins if a parsed fork repeats a type and id. The pointer leads into
    // resources_, so a later add or remove can make it dangle.
    for (const Resource& r : resources_)
        if (r.type == type && r.id == id) return &r;
    return nullptr;
}

bool ResourceFork::remove(std::uint32_t type, std::int16_t id) {
    const auto before = resources_.size();
    // Erases each match, including repeats that came from a parsed fork.
    std::erase_if(resources_, [&](const Resource& r) { return r.type == type && r.id == id; });
    return resources_.size() != before;
}

void ResourceFork::add(Resource resource) {
    for (Resource& r : resources_) {
        if (r.type == resource.type && r.id == resource.id) {
            // Replacing in place keeps the resource's position, and with it the order serialize
            // writes.
            r = std::move(resource);
            return;
        }
    }
    resources_.push_back(std::move(resource));
}

ForkBytes readResourceForkBytes(const QString& path) {
    ForkBytes out;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        out.status = ForkStatus::NoFile;
        return out;
    }
    const xattr::ReadResult attr = xattr::get(path, xattr::kResourceFork);
    switch (attr.status) {
        case xattr::Status::Ok:
            out.status = ForkStatus::Ok;
            out.bytes = attr.value;
            return out;
        case xattr::Status::NoFile:
            out.status = ForkStatus::NoFile;
            return out;
        // A failing attribute ends the search. Going on to the side file could pass off another
        // fork as the current one.
        case xattr::Status::Failed:
            out.status = ForkStatus::Failed;
            out.error = QString::fromLocal8Bit(std::strerror(attr.error));
            return out;
        case xattr::Status::Absent:
        case xattr::Status::Unsupported:
            break;
    }
    // No attribute: the fork may still sit in a side file (a volume without attributes, or
    // files copied from one).
    const appledouble::ReadResult side =
        appledouble::readEntry(path, appledouble::kResourceForkEntry);
    switch (side.status) {
        case appledouble::Status::Ok:
            out.status = ForkStatus::Ok;
            out.bytes = side.data;
            break;
        // Neither place holds a fork, which is a normal answer and leaves the error text empty.
        case appledouble::Status::Absent:
            out.status = ForkStatus::None;
            break;
        case appledouble::Status::Failed:
            out.status = ForkStatus::Failed;
            out.error = QStringLiteral("unreadable side file ") + appledouble::sidePath(path);
            break;
    }
    return out;
}

ForkBytes writeResourceForkBytes(const QString& path, const QByteArray& bytes) {
    ForkBytes out;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        out.status = ForkStatus::NoFile;
        out.error = QStringLiteral("no such file");
        return out;
    }
    int err = 0;
    const xattr::Status st = xattr::set(path, xattr::kResourceFork, bytes, &err);
    // A side file from an earlier write is left alone here; readers ask the attribute first and
    // never get to it.
    if (st == xattr::Status::Ok) {
        out.status = ForkStatus::Ok;
        return out;
    }
    // These two codes mean that the value did not fit, so the side file is tried as on a volume
    // without attributes. Other failures are reported at once.
    const bool tooLarge = st == xattr::Status::Failed && (err == E2BIG || err == ENOSPC);
    if (st != xattr::Status::Unsupported && !tooLarge) {
        out.status = st == xattr::Status::NoFile ? ForkStatus::NoFile : ForkStatus::Failed;
        out.error = QString::fromLocal8Bit(std::strerror(err));
        return out;
    }
    QString error;
    // Written before the old attribute is removed, so a failure here leaves the previous attribute
    // in place.
    if (!appledouble::writeEntry(path, appledouble::kResourceForkEntry, bytes, &error)) {
        out.status = ForkStatus::Failed;
        out.error = error;
        return out;
    }
    // An older attribute would hide the side file's fork from readers.
    if (tooLarge) {
        const xattr::Status removed = xattr::remove(path, xattr::kResourceFork, &err);
        // Absent is fine, as no older attribute was there. Another result makes the write Failed
        // although the side file already holds the new bytes.
        if (removed != xattr::Status::Ok && removed != xattr::Status::Absent) {
            out.status = ForkStatus::Failed;
            out.error = QString::fromLocal8Bit(std::strerror(err));
            return out;
        }
    }
    out.status = ForkStatus::Ok;
    return out;
}

}  // namespace platform
