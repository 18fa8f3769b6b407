#pragma once
// Writes the settings file on a thread of its own. QSettings flushes its file to the disk at
// every write (its lock file and the new file both), and on a busy disk a flush can take
// seconds: the main thread, which runs the decks' segues, hands its changes over here and
// goes on. Changes are written in the order they were made, as many as are waiting in one
// write of the file.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/files/FileWriting.h"
#include "platform/system/SerialWorker.h"

class QSettings;

namespace platform {

class SettingsWriter {
  public:
    explicit SettingsWriter(const QString& iniPath);
    // Every change handed over is written first.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Waits until every change handed over so far is in the file; false when the last write
    // of the file failed.
    bool sync();
    // Why the last write of the file failed (the system's error, told by a write tried beside
    // the file as QSettings does not tell it); ok() when it did not.
    WriteResult lastFailure();
    // The keys changed or removed since the file was last written whole, by name.
    QStringList unwrittenKeys();

  private:
    struct Change {
        QString key;
        std::optional<QVariant> value;  // none: the key is removed
    };
    void hand(Change change);
    void writeWaiting();
    WriteResult whyNotWritten() const;

    const QString path_;
    std::mutex mutex_;
    std::deque<Change> waiting_;
    std::atomic<bool> ok_{true};
    WriteResult failure_;                  // under mutex_
    QSet<QString> unwritten_;              // under mutex_
    std::unique_ptr<QSettings> settings_;  // made, used and synced on the worker's thread
    SerialWorker worker_;                  // last: its jobs are done while the rest still stands
};

}  // namespace platform
