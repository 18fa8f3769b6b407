#pragma once
// The one object through which the program reads and writes its user defaults. Its one
// addition to the store is a per-copy key prefix: with "useUIP" on, every key gets a
// prefix made from the name of the running copy of the program, so that differently named
// copies keep separate settings. Main thread only.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Seam.h"

namespace platform {
class UserDefaults;
}

class ZuPreferences {
  public:
    ZuPreferences();                                 // the application's standard defaults
    explicit ZuPreferences(const QString& iniPath);  // defaults kept in this file (tests)
    ~ZuPreferences();
    ZuPreferences(const ZuPreferences&) = delete;
    ZuPreferences& operator=(const ZuPreferences&) = delete;

    // Opens the user defaults and decides useUniquePrefix from "useUIP"; the start-up
    // switch "--toggle-unique-prefs" (in place of holding P at start-up) flips and stores it
    // and shows "Unique Instance Preferences: On" (or "Off").
    void Init();
    // Stores `value` under UniqueInstancePrefix() + key.
    void setStringValue(const QString& key, const QString& value);
    // The text under UniqueInstancePrefix() + key; empty when absent.
    QString stringForKey(const QString& key);
    // Flushes the user defaults to disk; true on success.
    bool Synchronize();
    // After a Synchronize that failed: why (the file and the system's reason), and what the
    // file does not hold as this run left it, each setting by the few words that name it
    // ("master volume"), in the order of their ids.
    QString syncFailureReason();
    QStringList unwrittenSettings();
    // The key prefix: empty, or letters followed by ".". Worked out anew on every call.
    QString UniqueInstancePrefix();

    bool useUniquePrefix = false;
    platform::UserDefaults* nsd() const { return nsd_.get(); }

    // The prefix made from a bundle (executable) name, as UniqueInstancePrefix does.
    static QString prefixFromBundleName(const QString& bundleName);
    // The product's edition words removed from the name (a build setting).
    static const QStringList& editionWords();

    // Shows the note of Init modally. The application installs its own through
    // `Seam<ZuPreferences::NoteDialog>` at start-up, which sets its secondaryModalVisible
    // flag around the dialog; the default shows a plain modal note where a screen is there,
    // else logs the note.
    class NoteDialog {
      public:
        virtual ~NoteDialog();
        virtual void showNote(const QString& message) = 0;
    };
    class NoteDialogDefaults : public NoteDialog {
      public:
        void showNote(const QString& message) override;
    };

  private:
    QString iniPath_;
    std::unique_ptr<platform::UserDefaults> nsd_;
};

template <>
struct SeamDefault<ZuPreferences::NoteDialog> {
    using type = ZuPreferences::NoteDialogDefaults;
};
