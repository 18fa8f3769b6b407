#pragma once
// A folder of this run's own in the temporary folder, for files no other user may read or
// replace. It is made under a new name by mkdtemp (mode 0700, owned by the user), never
// under a name fixed in advance, where another user could have planted a link or a folder
// of their own. It holds a lock for its life and goes, with its files, when it goes.
//
// The folders that earlier runs left behind (a run that ended abruptly) are swept: a real
// folder of the prefix, owned by the user, whose lock no running program holds, is emptied
// and removed. Nothing is followed while sweeping: a link under the prefix is passed over,
// and a link inside a folder is removed itself, never what it points at.
#include <QString>

namespace platform {

class PrivateTempFolder {
  public:
    // `prefix` starts the folder's name (six random characters follow); `parent` is the
    // temporary folder (the system's unless a test gives its own).
    explicit PrivateTempFolder(const QString& prefix, const QString& parent = QString());
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // The folder; empty when it could not be made.
    QString path() const { return path_; }

    // Sweeps the folders of earlier runs in `parent` (see above); the number removed.
    static int sweep(const QString& prefix, const QString& parent);

  private:
    QString path_;
    int lockFd_ = -1;
};

}  // namespace platform
