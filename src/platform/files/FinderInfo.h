#pragma once
// A file's 32 bytes of Finder information (type code 0-3, creator code 4-7, Finder flags
// 8-9, all big-endian), kept in the extended attribute "user.com.apple.FinderInfo" or,
// on volumes without extended attributes, in the AppleDouble side file.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {

class FinderInfo {
  public:
    FinderInfo() { bytes_.fill(0); }
    explicit FinderInfo(const QByteArray& bytes);  // short input is padded with zeros

    std::uint32_t type() const { return get32(0); }
    void setType(std::uint32_t code) { put32(0, code); }
    std::uint32_t creator() const { return get32(4); }
    void setCreator(std::uint32_t code) { put32(4, code); }
    std::uint16_t flags() const;
    void setFlags(std::uint16_t flags);

    bool isZero() const;
    QByteArray toBytes() const;

  private:
    std::uint32_t get32(int at) const;
    void put32(int at, std::uint32_t v);
    std::array<std::uint8_t, 32> bytes_;
};

// Finder flags bits.
inline constexpr std::uint16_t kFinderIsAlias = 0x8000;
inline constexpr std::uint16_t kFinderIsInvisible = 0x4000;
inline constexpr std::uint16_t kFinderHasBundle = 0x2000;
inline constexpr std::uint16_t kFinderHasCustomIcon = 0x0400;
inline constexpr std::uint16_t kFinderIsStationery = 0x0800;

// The Finder information of the file at `path`: all zeros when it has none; nullopt when
// the file does not exist or its information cannot be read.
std::optional<FinderInfo> readFinderInfo(const QString& path);
// Stores it (replacing the old one); false when the file is missing or refuses it.
bool writeFinderInfo(const QString& path, const FinderInfo& info, QString* error = nullptr);

// The file's Finder flags, or -1 when the file does not exist or cannot be read.
int finderFlags(const QString& path);

}  // namespace platform
