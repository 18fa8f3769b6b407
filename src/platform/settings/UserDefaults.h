#pragma once
// The application's user defaults: one INI file in the XDG config folder
// ($XDG_CONFIG_HOME/Kelvara/Kelvara.ini), read once when the store is made and written
// through QSettings on a thread of its own (SettingsWriter): a change is read back at once
// from the store's own copy, and reaches the file a moment later. The file is mode 0644
// in a folder of mode 0755, and never written or read through a link: a link found under its
// name when the store is made is replaced by a file of our own, empty unless the link led to a
// file of our user inside the settings folder (whose text it then takes). The file is checked
// before it is read (SettingsFileRepair), and a value holding a NUL character is
// neither read nor written: it can only come from damage. Not thread-safe: the owner
// serialises its calls.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/files/FileWriting.h"
#include "platform/settings/SettingsFileRepair.h"

namespace platform {

class SettingsWriter;

class UserDefaults {
  public:
    UserDefaults();                                 // the application's standard file
    explicit UserDefaults(const QString& iniPath);  // a file of the caller's (tests)
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QString stringForKey(const QString& key) const;            // empty when absent
    void setString(const QString& key, const QString& value);  // NUL in the value: not stored
    bool boolForKey(const QString& key) const;                 // false when absent
    void setBool(const QString& key, bool value);
    bool contains(const QString& key) const;
    void remove(const QString& key);

    // Waits until every change is in the file; true when the file was written (or nothing was
    // pending) without error.
    bool synchronize();
    // Why the file's last write failed, with the system's error; ok() when it did not.
    WriteResult lastWriteFailure();
    // The keys changed or removed since the file was last written, in the order of their
    // names: what the file does not hold as this store does.
    QStringList unwrittenKeys();

    QString fileName() const;
    // What the check of the file found when it was opened.
    const SettingsFileRepair& repair() const { return repair_; }
    // The link found under the file's name when it was opened, and how it was replaced.
    const OwnFileRepair& linkRepair() const { return linkRepair_; }

  private:
    OwnFileRepair linkRepair_;
    SettingsFileRepair repair_;
    QString path_;
    QHash<QString, QVariant> values_;  // the file's settings with this run's changes
    std::unique_ptr<SettingsWriter> writer_;
};

}  // namespace platform
