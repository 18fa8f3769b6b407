#pragma once
// The advisory lock a library save takes where several stations share one data folder:
// "Kelvara Database.lock" beside the database, made exclusively and naming its holder (this
// machine's identity, the system name, the process and the time). While another station
// holds a fresh lock this station does not write; a lock older than kStaleSeconds, or one of
// this machine whose process is gone, is left from a save that never finished (a crash, a
// lost connection) and is taken over. Only a lock this object made is removed when it goes.
// A folder that makes no lock at all (it cannot be written, its disk is full or read-only)
// is told apart from another holder by the system's error, so that no station is blamed.
#include <QByteArray>
#include <QString>
#include <optional>

namespace libraryfile {

class SharedSaveLock {
  public:
    static constexpr qint64 kStaleSeconds = 120;
    static constexpr char kName[] = "Kelvara Database.lock";

    // `folder` is an open descriptor of the database's folder; `holder` names this station
    // and `machine` is this machine's identity.
    SharedSaveLock(int folder, const QString& holder, const QString& machine);
    ~SharedSaveLock();
    SharedSaveLock(const SharedSaveLock&) = delete;
    SharedSaveLock& operator=(const SharedSaveLock&) = delete;

    bool held() const { return held_; }
    // Who holds the lock when another station has it.
    const QString& otherHolder() const { return otherHolder_; }
    // The system's error when the folder would not take the lock (it cannot be written, its
    // disk is full or read-only, a lock left behind cannot be removed); 0 when the lock was
    // taken or another holds it.
    int failure() const { return failure_; }
    // What the folder refused, for the operator: making the lock, or removing the one a save
    // that never finished left behind.
    QString failedStep() const;

  private:
    bool take(const QByteArray& text);
    // take() through a nameless file; none when the file system cannot make one.
    std::optional<bool> takeWhole(const QByteArray& text);
    bool stale(const QByteArray& text, const QString& machine) const;

    int folder_;
    bool held_ = false;
    int failure_ = 0;
    bool leftBehind_ = false;  // the failure was the removal of a lock left behind
    QString otherHolder_;
};

// What changes whenever the file is replaced or rewritten: its length, modification time
// and file number; empty when it cannot be read.
QByteArray fileStamp(const QString& path);

}  // namespace libraryfile
