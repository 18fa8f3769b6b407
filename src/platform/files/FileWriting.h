#pragma once
// The files the program writes: made rw-r--r-- whatever the umask, never written through a
// link left under their name, and never left half written. A whole file is written into a
// temporary file of its own beside it and renamed over the name (a link there is replaced,
// not followed); a log is appended to only when it is a regular file of this user.
#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

inline constexpr mode_t kFileMode = 0644;

// The outcome of a write: the failed step with the system's error, or success.
struct WriteResult {
    enum class Step { none, create, write, replace };
    int code = 0;     // the system's error number; 0 on success
    QString message;  // what failed and why, for the operator
    Step step = Step::none;
    QString file;  // the file written: never the passing name of a temporary file beside it
    bool ok() const { return code == 0; }
    // What makes two failures one: the step, the system's error and the file. A write that
    // fails again for the same reason has the same cause, whatever temporary file it used.
    QString cause() const;
};

// When a write is flushed to the disk: before the call returns, or (on the main thread, which
// must never wait for the disk) later, by flushLater().
enum class Flush { now, later };

// A file created afresh (anything under its name, a link included, makes the create fail),
// mode 0644, written and then synced by finish(); removed again when it was not finished.
class NewFile {
  public:
    explicit NewFile(const QString& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Writes all of `bytes`; false once anything failed.
    bool write(QByteArrayView bytes);
    // Syncs (with Flush::now) and closes the file; false (and the file removed) when that
    // failed. With Flush::later the caller hands the file to flushLater() once it is in place.
    bool finish(Flush flush = Flush::now);
    const WriteResult& result() const { return result_; }

  private:
    void fail(WriteResult::Step step, const char* what);
    QByteArray path_;
    int fd_ = -1;
    WriteResult result_;
};

// Writes `bytes` as the whole of `path`: a new temporary file in the same folder, synced
// and renamed over the name. On failure the old file stays as it was and no temporary
// file is left. On the main thread the new file is renamed into place unsynced and flushed
// (with its folder) on the writing thread of BackgroundWrites.h: readers see it at once, and the
// filesystem writes a file renamed over another before the rename itself (ext4 and Btrfs do
// by default), so a crash leaves the old file or the new one whole.
WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes);

// True for the names writeFileAtomically gives its temporary files (".<name>.kelvara-XXXXXX"),
// which only a write cut short leaves behind.
bool isAtomicTemporaryName(const QString& fileName);

// Creates `path` as a new empty file, mode 0644; fails when anything is under the name.
// Flushed as writeFileAtomically flushes.
WriteResult createNewFile(const QString& path);

// A file opened for appending: only a regular file of this user with no other name, never
// through a link (nor a named pipe or device); a missing one is created, mode 0644.
class AppendFile {
  public:
    explicit AppendFile(const QString& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // True when the open created the file.
    bool created() const { return created_; }
    // Appends all of `bytes`, or nothing: false when that failed, with the file as it was.
    bool append(QByteArrayView bytes);
    const WriteResult& result() const { return result_; }

  private:
    void fail(const char* what, int code);
    QByteArray path_;
    int fd_ = -1;
    bool created_ = false;
    WriteResult result_;
};

// Appends `bytes` to `path` as AppendFile does.
WriteResult appendToOwnFile(const QString& path, QByteArrayView bytes);

// What a file of the program's own holds, read through a link: the bytes of the regular file
// `path` leads to when it belongs to this user and lies inside `folder`; empty for anything
// else (and for an empty `folder`). Where the file lies is taken from the file opened, so a
// link swapped in between cannot lead the read out of `folder`.
QByteArray ownFileBehind(const QString& path, const QString& folder);

// A name that should be a file of the program's own but is a link (or a file of another user,
// or one with a second name) is made a file of its own. It starts empty, or holds what the
// file behind it held when that is the user's own and lies inside `folder`: the link, or the
// other name, is never written through, and a private file elsewhere is never copied into it.
struct OwnFileRepair {
    bool replaced = false;  // there was such a name, and a replacement was tried
    bool keptText = false;  // the new file holds what the file behind the name held
    QString linkTarget;     // where the link pointed; empty when the name was no link
    WriteResult result;     // how the replacement went
};
OwnFileRepair makeOwnFile(const QString& path, const QString& folder);
// The repair in one line for the report window: `what` says what the name was, then `kept`
// or `fresh` (the new file holds the old text, or starts empty), or why it failed.
QString describeOwnFileRepair(const OwnFileRepair& repair, const QString& what, const QString& kept,
                              const QString& fresh);

}  // namespace platform
