#pragma once
// A Mac resource fork: its classic layout parsed by structure (header, map, type list,
// reference lists, name list, length-prefixed data) and written back, and the fork's
// storage on Linux: the extended attribute "user.com.apple.ResourceFork", or the
// AppleDouble side file where the volume keeps no extended attributes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A four-character code ('STR ', 'TEXT') as a 32-bit number, first character highest.
constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return (std::uint32_t(std::uint8_t(code[0])) << 24) |
           (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

inline constexpr std::uint32_t kStringResourceType = fourCharCode("STR ");

struct Resource {
    std::uint32_t type = 0;
    std::int16_t id = 0;
    std::optional<QByteArray> name;  // none: the entry's name offset is FF FF
    std::uint8_t attributes = 0;
    QByteArray data;  // the resource's data, without its 4-byte length
};

class ResourceFork {
  public:
    // Parses the bytes of a whole fork. Nullopt (and `error` set) when the header, the map,
    // a list or a data entry lies outside the fork or is inconsistent.
    static std::optional<ResourceFork> parse(const QByteArray& bytes, QString* error = nullptr);
    // The fork in the classic layout (data area at offset 256, map behind it).
    QByteArray serialize() const;

    const Resource* find(std::uint32_t type, std::int16_t id) const;
    // Removes the resource of that type and id; false when there was none.
    bool remove(std::uint32_t type, std::int16_t id);
    // Adds a resource (a resource of the same type and id is replaced).
    void add(Resource resource);

    const std::vector<Resource>& resources() const { return resources_; }
    bool isEmpty() const { return resources_.empty(); }

    std::uint16_t forkAttributes = 0;

  private:
    std::vector<Resource> resources_;
};

// Where a file's fork bytes come from, and what became of the attempt.
enum class ForkStatus {
    Ok,      // `bytes` holds the fork (possibly empty)
    None,    // the file has no resource fork
    NoFile,  // the file does not exist
    Failed,  // the fork could not be read or written
};

struct ForkBytes {
    ForkStatus status = ForkStatus::Failed;
    QByteArray bytes;
    QString error;
};

// The raw fork of the file at `path`: the extended attribute, else the side file's entry.
ForkBytes readResourceForkBytes(const QString& path);
// Stores `bytes` as the file's fork: in the extended attribute, or in the side file where
// the volume takes no attributes or refuses one this large. Ok or Failed (with `error`).
ForkBytes writeResourceForkBytes(const QString& path, const QByteArray& bytes);

}  // namespace platform
