/*
 * Turns the 32-byte record into numbers and back, and moves it between a file and the two places
 * that can hold it. A read asks the extended attribute first and goes on to the side file when the
 * attribute is absent or unsupported. A write goes to the side file only when attributes are
 * unsupported, so the two orders agree on which copy counts. finderFlags uses the same read.
 */
#include "platform/files/FinderInfo.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/AppleDouble.h"
#include "platform/files/ExtendedAttributes.h"

namespace platform {

FinderInfo::FinderInfo(const QByteArray& bytes) {
    // The copy may cover only part of the array: 10 input bytes leave bytes 10 to 31 at zero, and
    // input past 32 bytes is dropped.
    bytes_.fill(0);
    std::memcpy(bytes_.data(), bytes.constData(),
                std::min<size_t>(bytes_.size(), size_t(bytes.size())));
}

std::uint32_t FinderInfo::get32(int at) const {
    // `at` may be 28 at most, as the index is not checked. Shifting makes the result independent
    // of the host's byte order: 12 34 56 78 (hex) gives 0x12345678.
    return (std::uint32_t(bytes_[at]) << 24) | (std::uint32_t(bytes_[at + 1]) << 16) |
           (std::uint32_t(bytes_[at + 2]) << 8) | std::uint32_t(bytes_[at + 3]);
}

void FinderInfo::put32(int at, std::uint32_t v) {
    bytes_[at] = std::uint8_t(v >> 24);
    bytes_[at + 1] = std::uint8_t(v >> 16);
    bytes_[at + 2] = std::uint8_t(v >> 8);
    bytes_[at + 3] = std::uint8_t(v);
}

std::uint16_t FinderInfo::flags() const { return std::uint16_t((bytes_[8] << 8) | bytes_[9]); }

void FinderInfo::setFlags(std::uint16_t flags) {
    // High byte first, to match flags(): 0x4000 is stored as 0x40 in byte 8 and 0x00 in byte 9.
    bytes_[8] = std::uint8_t(flags >> 8);
    bytes_[9] = std::uint8_t(flags);
}

bool FinderInfo::isZero() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == 0; });
}

QByteArray FinderInfo::toBytes() const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), qsizetype(bytes_.size()));
}

std::optional<FinderInfo> readFinderInfo(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return std::nullopt;
    const xattr::ReadResult attr = xattr::get(path, xattr::kFinderInfo);
    if (attr.status == xattr::Status::Ok) return FinderInfo(attr.value);
    // Any other failure must not pass for a file without Finder information, so it ends the read
    // before the side file is asked.
    if (attr.status != xattr::Status::Absent && attr.status != xattr::Status::Unsupported)
        return std::nullopt;
    const appledouble::ReadResult side =
        appledouble::readEntry(path, appledouble::kFinderInfoEntry);
    switch (side.status) {
        case appledouble::Status::Ok:
            return FinderInfo(side.data);
        case appledouble::Status::Absent:
            // Neither place holds a record: the caller gets zeros, which it can tell from the
            // nullopt of a failed read.
            return FinderInfo();
        case appledouble::Status::Failed:
            break;
    }
    return std::nullopt;
}

bool writeFinderInfo(const QString& path, const FinderInfo& info, QString* error) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("no such file");
        return false;
    }
    int err = 0;
    const xattr::Status st = xattr::set(path, xattr::kFinderInfo, info.toBytes(), &err);
    if (st == xattr::Status::Ok) return true;
    // Only missing support leads to the side file. After another error an entry written there
    // could stay hidden behind an attribute that readFinderInfo finds first.
    if (st != xattr::Status::Unsupported) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(err));
        return false;
    }
    // The side file's entry may be longer (macOS keeps more behind the 32 bytes): keep the rest.
    QByteArray bytes = info.toBytes();
    // With an old entry of 80 bytes, the new 32 are followed by the old bytes 32 to 79.
    const appledouble::ReadResult old = appledouble::readEntry(path, appledouble::kFinderInfoEntry);
    if (old.status == appledouble::Status::Ok && old.data.size() > bytes.size())
        bytes.append(old.data.mid(bytes.size()));
    return appledouble::writeEntry(path, appledouble::kFinderInfoEntry, bytes, error);
}

int finderFlags(const QString& path) {
    const auto info = readFinderInfo(path);
    // Flags are 16 bits wide, so as an int they run from 0 to 65535 and never meet the -1.
    return info ? int(info->flags()) : -1;
}

}  // namespace platform
