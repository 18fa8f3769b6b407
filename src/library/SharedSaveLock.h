#pragma once
// The advisory lock a library save takes where several stations share one data folder:
// "Kelvara Database.lock" beside the database, made exclusively and naming its holder (this
// machine's identity, the system name, the process and the time). While another station
// holds a fresh lock this station does not write; a lock older than kStaleSeconds, or one of
// this machine whose process is gone, is left from a save that never finished (a crash, a
// lost connection) and is taken over. Only a lock this object made is removed when it goes.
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
    // Who holds the lock when this station could not take it.
    const QString& otherHolder() const { return otherHolder_; }

  private:
    bool take(const QByteArray& text);
    // take() through a nameless file; none when the file system cannot make one.
    std::optional<bool> takeWhole(const QByteArray& text);
    bool stale(const QByteArray& text, const QString& machine) const;

    int folder_;
    bool held_ = false;
    QString otherHolder_;
};

// What changes whenever the file is replaced or rewritten: its length, modification time
// and file number; empty when it cannot be read.
QByteArray fileStamp(const QString& path);

}  // namespace libraryfile
