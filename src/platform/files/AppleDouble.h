#pragma once
// AppleDouble side files ("._name" beside "name"): where a volume keeps no extended
// attributes, a Mac file's resource fork and Finder information live in this file.
// Layout (all numbers big-endian): magic 0x00051607, version 0x00020000, 16 filler bytes,
// a 2-byte entry count, then 12-byte descriptors (id, offset, length) and the entries' data.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::appledouble {

inline constexpr std::uint32_t kResourceForkEntry = 2;
inline constexpr std::uint32_t kFinderInfoEntry = 9;

struct Entry {
    std::uint32_t id = 0;
    QByteArray data;
};

// The parsed side file; entries keep their order so that a rewrite keeps what it does
// not know (macOS keeps its own attribute block behind the Finder information).
class AppleDoubleFile {
  public:
    // Nullopt when `bytes` is not an AppleDouble file or a descriptor points outside it.
    static std::optional<AppleDoubleFile> parse(const QByteArray& bytes);
    QByteArray serialize() const;

    const Entry* entry(std::uint32_t id) const;
    void setEntry(std::uint32_t id, const QByteArray& data);
    bool removeEntry(std::uint32_t id);
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    QByteArray filler_ = QByteArray(16, '\0');
    std::vector<Entry> entries_;
};

// "dir/._name" for "dir/name".
QString sidePath(const QString& path);

enum class Status { Ok, Absent, Failed };

struct ReadResult {
    Status status = Status::Failed;  // Absent: no side file, or no such entry in it
    QByteArray data;
};

// Reads entry `id` of the side file of `path`.
ReadResult readEntry(const QString& path, std::uint32_t id);
// Stores entry `id` in the side file of `path`, creating the side file when needed and
// keeping its other entries. The file is replaced whole (a temporary file renamed over it).
bool writeEntry(const QString& path, std::uint32_t id, const QByteArray& data,
                QString* error = nullptr);
// Removes entry `id`; the side file goes when no entry is left. Absent when there was none.
Status removeEntry(const QString& path, std::uint32_t id, QString* error = nullptr);

}  // namespace platform::appledouble
