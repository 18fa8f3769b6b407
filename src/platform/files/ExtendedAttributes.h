#pragma once
// Extended attributes of a file in the "user." namespace (sys/xattr.h). Some file systems
// refuse user attributes (older tmpfs, FAT, some network mounts): callers then get
// Status::Unsupported and fall back to an AppleDouble side file.
#include <QByteArray>
#include <QString>

namespace platform::xattr {

// The attribute names under which Samba and netatalk keep a Mac file's resource fork and
// its 32 bytes of Finder information.
inline constexpr char kResourceFork[] = "user.com.apple.ResourceFork";
inline constexpr char kFinderInfo[] = "user.com.apple.FinderInfo";

enum class Status {
    Ok,           // done (read: the value is there)
    Absent,       // the file has no such attribute (read or remove)
    Unsupported,  // the file system takes no user attributes
    NoFile,       // the file does not exist
    Failed,       // any other error (permission, too large, I/O); errno in `error`
};

struct ReadResult {
    Status status = Status::Failed;
    QByteArray value;
    int error = 0;  // errno of the failing call
};

// Reads attribute `name` of the file at `path` (links are followed).
ReadResult get(const QString& path, const char* name);
// Creates or replaces attribute `name`. `error` receives errno on failure.
Status set(const QString& path, const char* name, const QByteArray& value, int* error = nullptr);
// Removes attribute `name`; Absent when there was none.
Status remove(const QString& path, const char* name, int* error = nullptr);

// True when the file system holding `path` (a file or folder) takes user attributes:
// probes by setting and removing a scratch attribute on `path`.
bool supported(const QString& path);

// While on, every call answers Unsupported, as on a volume without extended attributes.
// For tests of the side-file path.
void setDisabledForTesting(bool disabled);
bool disabledForTesting();

}  // namespace platform::xattr
