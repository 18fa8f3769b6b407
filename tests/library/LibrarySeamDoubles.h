#pragma once
// Doubles of the library's seams for tests: each installs itself for its own lifetime, and
// a call it is not told to answer does what the default does (nothing, empty, false).
#include <functional>

#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryHost.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "platform/Seam.h"

// The wait window: progress texts and task titles as they arrive.
struct WaitWindowDouble : LibraryProgressUi {
    std::function<void(const QString&)> progress;
    std::function<void(const QString&)> task;
    bool active = false;
    void updateProgress(const QString& text) override {
        if (progress) progress(text);
    }
    void updateProgressTask(const QString& text) override {
        if (task) task(text);
    }
    bool waitActive() override { return active; }
    ScopedSeam<LibraryProgressUi> installed{this};
};

// The main window's lists and main loop.
struct WindowDouble : LibraryWindowUiDefaults {
    std::function<void()> tick;
    std::function<void(const std::function<bool(Index)>&)> requests;
    std::function<void()> libraryCleaned;
    std::function<bool()> emptyLibraryView;
    std::function<QString()> sort;
    ZuListRows* library = nullptr;
    PlaylistSortPane* playlist = nullptr;
    QString reportText;
    void mainloop() override {
        if (tick) tick();
    }
    void removeRequests(const std::function<bool(Index)>& gone) override {
        if (requests) requests(gone);
    }
    void cleanLibraryList() override {
        if (libraryCleaned) libraryCleaned();
    }
    bool libraryPaneEmptyLibraryView() override { return emptyLibraryView && emptyLibraryView(); }
    QString sortLib() override { return sort ? sort() : QString(); }
    ZuListRows* libraryList() override { return library; }
    PlaylistSortPane* mainPlaylistPane() override { return playlist; }
    void setReportText(const QString& text) override { reportText = text; }
    ScopedSeam<LibraryWindowUi> installed{this};
};

// The main window's hot-key table.
struct HotkeysDouble : HotkeyTable {
    QList<QPair<QString, Index>> keys;
    std::function<void(const QString&, Index)> added;
    QList<QPair<QString, Index>> hotkeys() override { return keys; }
    void clearHotkeys() override { keys.clear(); }
    void addHotkey(const QString& key, Index record) override {
        if (added) {
            added(key, record);
        } else {
            keys << qMakePair(key, record);
        }
    }
    ScopedSeam<HotkeyTable> installed{this};
};

// The preferences window's exclude fields and the rotation settings window.
struct SchedulerDouble : SchedulerCategoryUiDefaults {
    QString rules;
    QString logging;
    RotationListModel* rotationList = nullptr;
    QString rulesExcludeCategories() override { return rules; }
    void setRulesExcludeCategories(const QString& text) override { rules = text; }
    QString loggingExcludeCategories() override { return logging; }
    void setLoggingExcludeCategories(const QString& text) override { logging = text; }
    RotationListModel* rotationWindow() override { return rotationList; }
    // The schedule's category column, one entry a row.
    QStringList schedule;
    int scheduleRowCount() override { return int(schedule.size()); }
    QString scheduleCategory(int row) override { return schedule.value(row); }
    void setScheduleCategory(int row, const QString& name) override { schedule[row] = name; }
    ScopedSeam<SchedulerCategoryUi> installed{this};
};

// The clock, the scheduler's report and play-log lines and the message box.
struct HostDouble : LibraryHostDefaults {
    std::function<QDateTime()> clock;
    std::function<void(const QString&)> report;
    std::function<void(const QString&)> playLog;
    std::function<void(const QString&)> message;
    QDateTime now() override { return clock ? clock() : LibraryHostDefaults::now(); }
    void reportLine(const QString& text) override {
        if (report) report(text);
    }
    void playLogLine(const QString& text) override {
        if (playLog) playLog(text);
    }
    void messageBox(const QString& text) override {
        if (message) {
            message(text);
        } else {
            LibraryHostDefaults::messageBox(text);
        }
    }
    ScopedSeam<LibraryHost> installed{this};
};
