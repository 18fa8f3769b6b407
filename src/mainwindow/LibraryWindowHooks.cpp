#include "mainwindow/LibraryWindowHooks.h"

#include <QCoreApplication>
#include <QThread>

#include "mainwindow/form1.h"
#include "library/zuDb.h"
#include "library/zuDbHooks.h"
#include "tools/wait1.h"

namespace LibraryWindowHooks {

namespace {

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// The wait window shows the task title above the percentage; both belong to the main
// thread, and a text from a worker is dropped as wait1.updateProgressTask does.
struct WaitTexts {
    QString task;
    QString progress;
    void show() const {
        QString text = task;
        if (!task.isEmpty() && !progress.isEmpty()) text += u'\n';
        wait1::instance().setText(text + progress);
    }
};

WaitTexts& waitTexts() {
    static WaitTexts texts;
    return texts;
}

QString cappedPercent(const QString& text) {
    if (!text.endsWith(u'%')) return text;
    // A percentage text ends in "%" after any prefix ("Saving Library: 45%").
    qsizetype start = text.size() - 1;
    while (start > 0 && text[start - 1].isDigit()) --start;
    bool ok = false;
    const int value = QStringView(text).sliced(start, text.size() - 1 - start).toInt(&ok);
    if (ok && value > 100) return text.left(start) + QStringLiteral("100%");
    return text;
}

}  // namespace

void install(zuDb& db, form1* window) {
    zuDb::FileHooks& file = db.fileHooks();
    file.updateProgress = [](const QString& text) {
        if (!onMainThread()) return;
        waitTexts().progress = cappedPercent(text);
        waitTexts().show();
    };
    file.updateProgressTask = [](const QString& text) {
        if (!onMainThread()) return;
        waitTexts().task = text;
        waitTexts().show();
    };
    db.searchHooks().waitActive = [] { return onMainThread() && wait1::instance().shown(); };
    if (window == nullptr) return;

    // The library may outlive the window (its threads finish during the quit): once the
    // window has closed, its parts are left alone.
    const auto open = [window]() -> form1* { return form1::live() == window ? window : nullptr; };
    file.mainloop = [open] {
        if (form1* w = open()) w->mainloop();
    };
    file.hotkeys = [open] {
        form1* w = open();
        return w ? w->hotkeys() : QList<QPair<QString, std::int64_t>>();
    };
    file.clearHotkeys = [open] {
        if (form1* w = open()) w->clearHotkeys();
    };
    file.addHotkey = [open](const QString& key, zuDb::Index record) {
        if (form1* w = open()) w->addHotkey(key, record);
    };

    zuDb::SlotHooks& slot = db.slotHooks();
    slot.mainloop = [open] {
        if (form1* w = open()) w->mainloop();
    };
    slot.removeRequests = [open](const std::function<bool(zuDb::Index)>& gone) {
        if (form1* w = open()) w->removeRequests(gone);
    };
    slot.cleanPlaylistList = [open] {
        if (form1* w = open()) w->queueRemoveSelectedRows(true, false);
    };
    slot.redraw = [open] {
        if (form1* w = open()) w->displaysongs(false);
    };
}

std::unique_ptr<zuDb> makeLibrary(form1* window) {
    auto db = std::make_unique<zuDb>();
    zuDbHooks::installDefaultHooks(*db);
    install(*db, window);
    return db;
}

}  // namespace LibraryWindowHooks
