/*
 * Lets code that raises alerts, reports errors or reaches the library, player and main window run
 * in a test with none of them present. A test sets the answer fields, runs the code, then compares
 * the recorded lists; many overrides append to `calls`, while lookups such as title or
 * queueRowCount leave no entry. The ScopedSeam members put the object in place of each service,
 * which is how the tested code reaches it. The two event-loop helpers serve work that arrives from
 * a timer, such as the error reporter's.
 */
#pragma once
// A double of every upward service: records the calls, answers from its fields, and never
// shows a window. Installs itself while it lives.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>

#include "core/RuntimeException.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"

// Runs the event loop until `done` holds (checked every few milliseconds), at most maxMs.
inline void runEventsUntil(const std::function<bool()>& done, int maxMs = 5000) {
    // Blocks in a nested loop, so timers and queued events are delivered while waiting; an
    // application object must exist. `done` is first tested when the timer first fires, not on
    // entry.
    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        // Reaching the limit ends the loop just as success does and nothing is returned, so the
        // caller has to check the condition itself.
        if (done() || elapsed.elapsed() > maxMs) loop.quit();
    });
    check.start(2);
    loop.exec();
}

// Lets the error reporter's timer show (into the double) whatever is pending.
inline void letReporterRun() {
    // Gives up after the default 5000 ms even if an error is still pending.
    runEventsUntil([] { return !encodedecode::errorPending(); });
}

// A library row that the test fills in and stores in `records` under its index.
struct DoubleRecord {
    QString title, artist, filepath, filepathDisplayed, categories, uniqueID;
    QFileInfo file;  // getSongFile's answer
};

// One object implements all eight services, so `calls` holds a single order across them and a test
// can check, say, that a log line came before an alert.
class UiServicesDouble final : public encodedecode::AlertServiceDefaults,
                               public encodedecode::ErrorReportService,
                               public encodedecode::DialogServiceDefaults,
                               public encodedecode::AppService,
                               public encodedecode::LibraryService,
                               public encodedecode::PlayerHostService,
                               public encodedecode::MainWindowService,
                               public encodedecode::PreferencesServiceDefaults {
  public:
    UiServicesDouble() = default;

    // Every call in order, as "service.method(args)".
    QStringList calls;
    // `alerts` gathers the messages of both dialog overloads, noticeWithoutWaiting and
    // OKDialogSheet; logLines takes lines with and without a time stamp. Where the kind matters,
    // look in `calls`.
    QStringList alerts, reportLines, logLines;
    QStringList withdrawn;  // the notices withdrawn, in order
    // The arguments of one Dialog call; suppressVisible is true if the line was already in the
    // ignored-errors store.
    struct ShownReport {
        QString line, stack;
        std::int64_t seconds;
        bool suppressVisible;
    };
    std::vector<ShownReport> reports;
    bool pressSuppress = false;  // the error-report window's Suppress is pressed when shown

    // Alert
    void dialog(const QString& message) override {
        calls << QStringLiteral("bigtext.dialog");
        alerts << message;
    }
    void noticeWithoutWaiting(const QString& message) override {
        calls << QStringLiteral("bigtext.noticeWithoutWaiting");
        alerts << message;
    }
    void withdrawNotice(const QString& message) override {
        calls << QStringLiteral("bigtext.withdrawNotice");
        withdrawn << message;
    }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        // Writes the same entry as the one-argument overload, so `calls` does not tell the two
        // apart. It returns 0 at once, without waiting for a choice.
        calls << QStringLiteral("bigtext.dialog");
        alerts << message;
        return 0;
    }
    void setMissingfile(const QString&) override {}
    QFileInfo pickedFile() const override { return {}; }

    // Error report, mimicking the window: Suppress is offered for a line already known.
    void Dialog(const QString& line, const QString& stack, std::int64_t seconds) override {
        calls << QStringLiteral("ErrorReport.Dialog");
        auto* ignored = encodedecode::ignoredErrors();
        // Must be read before the line is stored below, or each report would look known. With
        // pressSuppress set, the first report of a new line stores 1; the second finds it known
        // and stores 1, then 2. The store is not the double's own, and the double does not clear
        // it.
        const bool known = ignored->contains(line);
        ignored->setValue(line, 1);
        reports.push_back({line, stack, seconds, known});
        if (pressSuppress && known) ignored->setValue(line, 2);
    }
    void logLineWithTimeStamp(const QString& text) override {
        calls << QStringLiteral("report1.logLineWithTimeStamp");
        logLines << text;
    }
    void logLine(const QString& text) override {
        calls << QStringLiteral("report1.logline");
        logLines << text;
    }

    // Dialogs
    void showme(bool withCancel) override {
        // Booleans appear as 1 or 0 in the entries, as in wait1.showme(1).
        calls << QStringLiteral("wait1.showme(%1)").arg(withCancel);
    }
    void hideme() override { calls << QStringLiteral("wait1.hideme"); }
    // Kept apart from `calls`, whose order other tests compare.
    QStringList progressTasks;
    void updateProgressTask(const QString& task) override { progressTasks << task; }
    bool waitUp = false;  // what waitShown answers
    bool waitShown() override { return waitUp; }
    void OKDialogSheet(QWidget*, const QString& message) override {
        calls << QStringLiteral("OKDialogSheet");
        alerts << message;
    }
    // A function rather than a value, so a test can answer differently on each call or act while
    // the dialog would be open. By default it returns a null string.
    std::function<QString()> folderAnswer = [] { return QString(); };
    QStringList folderPrompts;
    QString selectFolder(QWidget*, const QString& action, const QString& title,
                         const QString& prompt, const QString& filter) override {
        calls << QStringLiteral("selectFolder");
        // One entry per call, the four texts joined by bars in parameter order.
        folderPrompts << (action + QLatin1Char('|') + title + QLatin1Char('|') + prompt +
                          QLatin1Char('|') + filter);
        return folderAnswer();
    }

    // App
    QDateTime launch;
    // An invalid QDateTime until the test sets `launch`.
    QDateTime launchTime() const override { return launch; }

    // Library
    bool libraryMissing = false;
    std::map<std::int64_t, DoubleRecord> records;
    // Runs inside dbLoad, after the call is recorded, so a test can change `records` at the moment
    // of loading.
    std::function<void()> onDbLoad;
    // Every record getter goes through here, so libraryMissing makes them all throw. An unknown
    // index gives a shared empty record instead of an error; it is static because a reference is
    // returned. find is used since operator[] would add the index to the map.
    const DoubleRecord& rec(std::int64_t index) {
        if (libraryMissing) throw NilObjectException();
        static const DoubleRecord none;
        auto it = records.find(index);
        return it == records.end() ? none : it->second;
    }
    QString displayTitleAndArtist(std::int64_t i, int, bool) override {
        const auto& r = rec(i);
        // Empty only if both parts are; a title A without an artist gives "A - ".
        if (r.title.isEmpty() && r.artist.isEmpty()) return {};
        return r.title + QStringLiteral(" - ") + r.artist;
    }
    QString title(std::int64_t i, int) override { return rec(i).title; }
    QString filepath(std::int64_t i, int) override { return rec(i).filepath; }
    QString filepathDisplayed(std::int64_t i, int) override { return rec(i).filepathDisplayed; }
    QString categories(std::int64_t i, int) override { return rec(i).categories; }
    QString UniqueID(std::int64_t i, int) override { return rec(i).uniqueID; }
    QFileInfo getSongFile(std::int64_t i, int, bool askUser) override {
        // Recorded before the lookup, so the call shows up even when rec throws.
        calls << QStringLiteral("getSongFile(%1)").arg(askUser);
        return rec(i).file;
    }
    void dbLoad() override {
        calls << QStringLiteral("zuDb.dbLoad");
        if (onDbLoad) onDbLoad();
    }
    std::int64_t resolvePlaylistRecord(const QString& line, const QString& path, const QString& id,
                                       bool f1, bool f2, bool f3) override {
        // The three flags run together as digits, for example 101.
        calls << QStringLiteral("resolvePlaylistRecord(%1,%2,%3,%4%5%6)")
                     .arg(line, path, id)
                     .arg(f1)
                     .arg(f2)
                     .arg(f3);
        // All paths are tried before any ID, so a path match wins even over a lower index with the
        // right ID. Among equal matches the lowest index wins, as std::map iterates in key order.
        // Empty arguments are skipped, or they would match records whose field is empty; -1 means
        // nothing matched.
        for (const auto& [index, r] : records)
            if (!path.isEmpty() && r.filepath == path) return index;
        for (const auto& [index, r] : records)
            if (!id.isEmpty() && r.uniqueID == id) return index;
        return -1;
    }
    void updateCatLists() override { calls << QStringLiteral("zuDb.updateCatLists"); }

    // Player host
    QString openError;
    QString lastOpenError() override { return openError; }

    // Main window
    QString playDevice, cueDevice;
    std::vector<std::int64_t> queue;  // row 1 is queue[0]
    QString playOutputDevice() override { return playDevice; }
    QString cueOutputDevice() override { return cueDevice; }
    void displaysongs(bool refresh) override {
        calls << QStringLiteral("form1.displaysongs(%1)").arg(refresh);
    }
    int queueRowCount() override { return static_cast<int>(queue.size()); }
    // Rows count from 1; at() throws std::out_of_range for row 0 or one past the end.
    std::int64_t queueRowRecord(int row) override { return queue.at(row - 1); }
    void setQueueRowRecord(int row, std::int64_t record) override { queue.at(row - 1) = record; }
    void queueRemoveSelectedRows(bool byFilePath, bool redraw) override {
        calls << QStringLiteral("removeSelectedRows(%1,%2)").arg(byFilePath).arg(redraw);
        std::vector<std::int64_t> kept;
        // Keeps negative entries and records with a file path; drops 0, unknown indexes and
        // records whose path is empty. With 7 lacking a path, {5, 0, -2, 7} becomes {5, -2} if 5
        // has one. If rec throws, the queue is still unchanged, as it is replaced only after the
        // loop.
        for (auto r : queue)
            if (r < 0 || (r > 0 && !rec(r).filepath.isEmpty())) kept.push_back(r);
        queue = kept;
    }
    void resetLogFiles() override { calls << QStringLiteral("Logging.resetLogFiles"); }
    void createLogFile() override { calls << QStringLiteral("Logging.createLogFile"); }
    void showKelvaraPlaylists(bool focus) override {
        calls << QStringLiteral("showKelvaraPlaylists(%1)").arg(focus);
    }

    // Preferences
    int playChannel = 0, cueChannel = 0;
    // Makes only the play channel lookup throw; the cue channel still answers.
    bool channelsFail = false;
    QString excludeList;
    bool adminMode = true;
    QString folderLabel;
    int plistOutPopChanIndex() override {
        if (channelsFail) throw NilObjectException();
        return playChannel;
    }
    int cueOutPopChanIndex() override { return cueChannel; }
    QString loggingExcludeCategories() override { return excludeList; }
    void setUserDataFolderPath(const QString& text) override {
        calls << QStringLiteral("setUserDataFolderPath");
        folderLabel = text;
    }
    void eventsLoad(const QString& file, bool flag) override {
        calls << QStringLiteral("eventsLoad(%1,%2)").arg(file).arg(flag);
    }
    bool isAdminModeElseShowLogin() override {
        calls << QStringLiteral("isAdminModeElseShowLogin");
        return adminMode;
    }
    void SendMessageToGroup(int command, const QString& data) override {
        calls << QStringLiteral("SendMessageToGroup(%1,%2)").arg(command).arg(data);
    }

  private:
    // Installed while the double lives; what was installed before comes back afterwards.
    ScopedSeam<encodedecode::AlertService> alertSeam_{this};
    // The seams are declared after the answer fields, so they are installed once those are
    // constructed and removed before those are destroyed. A field added below them would lose that
    // order.
    ScopedSeam<encodedecode::ErrorReportService> errorReportSeam_{this};
    ScopedSeam<encodedecode::DialogService> dialogSeam_{this};
    ScopedSeam<encodedecode::AppService> appSeam_{this};
    ScopedSeam<encodedecode::LibraryService> librarySeam_{this};
    ScopedSeam<encodedecode::PlayerHostService> playerHostSeam_{this};
    ScopedSeam<encodedecode::MainWindowService> mainWindowSeam_{this};
    ScopedSeam<encodedecode::PreferencesService> preferencesSeam_{this};
};
