/*
 * Lets a scheduler page run against a real database object and real files while its dialogs and
 * the main window are played by plain data. The library object comes first, because the host
 * double keeps only a raw pointer to its database, and it has to outlive both the host and the
 * page. Calls from the page arrive in the SchedulerHost overrides, which take the next queued
 * answer, return a field, or count and record the call for the test to check. The library and the
 * settings store also replace program-wide objects for as long as they live, so their scopes must
 * nest.
 */
#pragma once
// The scheduler's world in a test: a small library of named tracks in two categories, a
// "Playlists" folder of its own, and a host that answers the page's dialogs from queues the
// test fills and records what the page asked of the main window.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <map>

#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "events/scheduler/SchedulerHost.h"
#include "library/RotationTestSupport.h"
#include "library/zuDbMod.h"

namespace schedulertest {

using Index = std::int64_t;

// Tracks "Pop 0".."Pop 5" (artists P0..P5, 3 minutes each) and "Rock 0".."Rock 2" (R0..R2,
// 4 minutes each), each with a unique ID; the library object of the program while it lives.
class SchedulerLibrary {
  public:
    SchedulerLibrary() {
        auto owned = std::make_unique<RotationTestDb>();
        db = owned.get();
        db->setCategories({"Pop", "Rock"});
        for (int i = 1; i <= 3; ++i) db->reshuffleMode(i, QStringLiteral("Never"));
        // The tracks' paths name no real files, so the check for their existence is answered here.
        db->fileExists = [](zuDb::Index) { return true; };
        db->allowNow = [](zuDb::Index) { return true; };
        for (int i = 0; i < 6; ++i) pop.push_back(track("Pop", i, "P", "03:00.00"));
        for (int i = 0; i < 3; ++i) rock.push_back(track("Rock", i, "R", "04:00.00"));
        db->sortDatabase(-1);
        // Ownership moves to the program's library slot, and db stays as a plain pointer to the
        // same object. It must not be used after the destructor has emptied the slot.
        zuDbMod::setZuData(std::move(owned));
    }
    ~SchedulerLibrary() { zuDbMod::setZuData(nullptr); }

    // For example, ("Rock", 2, "R", "04:00.00") gives artist "R2", title "Rock 2" and path
    // "/music/Rock2.mp3". The returned index is what a test hands to the host as the chosen track.
    Index track(const char* category, int i, const char* artist, const char* segue) {
        const Index r = db->add(
            QStringLiteral("%1%2").arg(QLatin1String(artist)).arg(i), QString::fromLatin1(category),
            QStringLiteral("/music/%1%2.mp3").arg(QLatin1String(category)).arg(i));
        db->title(r, 0, QStringLiteral("%1 %2").arg(QLatin1String(category)).arg(i));
        db->segueTime(r, 0, QString::fromLatin1(segue));
        db->UniqueID(r, 0, QStringLiteral("UID%1").arg(r));
        return r;
    }

    RotationTestDb* db = nullptr;
    std::vector<Index> pop, rock;
};

// A settings store of the test's own, for its lifetime.
struct SchedulerSettings {
    QTemporaryDir dir;
    // Taken while the members are initialised, before the constructor body installs the new store,
    // so it holds the previous one.
    ZuPreferences* saved = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    SchedulerSettings() {
        prefs = std::make_unique<ZuPreferences>(QDir(dir.path()).filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    // The body runs before the members are destroyed, so the program never points at a deleted
    // store.
    ~SchedulerSettings() { encodedecode::setZuPrefs(saved); }
};

class SchedulerHostDouble : public SchedulerHost {
  public:
    explicit SchedulerHostDouble(zuDb* library) : db(library) { QDir().mkpath(folder()); }
    // A folder inside the temporary root and not the root itself, so "../Outside" still lands in
    // the test's own directory.
    QString folder() const { return QDir(root.path()).filePath(QStringLiteral("Playlists")); }
    QString file(const QString& name) const { return QDir(folder()).filePath(name); }
    // Creates an empty file, or empties one that is already there.
    void touch(const QString& name) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
    }

    zuDb* library() override { return db; }
    QString playlistsFolder() override { return folder(); }
    QString chooseSchedule(QWidget*, const QString&) override { return next(chosen); }
    QString chooseSaveTarget(QWidget*, const QString& proposed) override {
        proposals << proposed;
        return next(saveTargets);
    }
    SaveAnswer askSaveChanges(QWidget*) override {
        ++questions;
        return answer;
    }
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    Index chooseTrack() override { return trackChoice; }
    QString chooseUrl() override { return urlChoice; }
    bool adminGate() override { return admin; }
    void categorySettings() override {}
    void tick() override { ++ticks; }
    void loadPlaylistNow(const QString& name) override {
        loads << name;
        // The name is recorded first, so the callback already sees it in loads.
        if (onLoad) onLoad(name);
    }
    std::vector<Index> paneSelection(bool playlistPane) override {
        return playlistPane ? playlistSelection : librarySelection;
    }
    void playlistWritten(const QString& fileName) override { written << fileName; }
    void showWait() override { ++waits; }
    void hideWait() override { ++waitsHidden; }
    void report(const QString& text, bool clear) override {
        // Clearing drops the earlier text only; the new text is added in both cases.
        if (clear) reportText.clear();
        reportText += text;
    }
    QStringList filteredExtensions() override { return filtered; }
    void importFiles(const QStringList& items, std::function<void(Imported)> done) override {
        imported << items;
        // Called before importFiles() returns, so the page gets its result without an event loop.
        done(importResult);
    }

    // Answers are used up in the order they were queued. An empty queue gives an empty string,
    // which is how a cancelled dialog looks to the page.
    static QString next(std::deque<QString>& queue) {
        if (queue.empty()) return {};
        QString front = queue.front();
        queue.pop_front();
        return front;
    }

    // Declared first, so the test's store is installed before the other members exist and is taken
    // out after they are gone.
    SchedulerSettings settings;
    QTemporaryDir root;
    zuDb* db;
    std::deque<QString> chosen, saveTargets;
    QStringList proposals, messages, loads, written, imported, filtered;
    // A test that queues nothing gets cancelled dialogs: Cancel here, and -1 below for no track.
    SaveAnswer answer = SaveAnswer::Cancel;
    int questions = 0, ticks = 0, waits = 0, waitsHidden = 0;
    Index trackChoice = -1;
    QString urlChoice;
    bool admin = true;
    std::vector<Index> playlistSelection, librarySelection;
    QString reportText;
    Imported importResult;
    std::function<void(const QString&)> onLoad;
};

}  // namespace schedulertest
