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

    file.mainloop = [window] { window->mainloop(); };
    file.hotkeys = [window] { return window->hotkeys(); };
    file.clearHotkeys = [window] { window->clearHotkeys(); };
    file.addHotkey = [window](const QString& key, zuDb::Index record) {
        window->addHotkey(key, record);
    };

    zuDb::SlotHooks& slot = db.slotHooks();
    slot.mainloop = [window] { window->mainloop(); };
    slot.removeRequests = [window](const std::function<bool(zuDb::Index)>& gone) {
        window->removeRequests(gone);
    };
    slot.cleanPlaylistList = [window] { window->queueRemoveSelectedRows(true, false); };
    slot.redraw = [window] { window->displaysongs(false); };
}

std::unique_ptr<zuDb> makeLibrary(form1* window) {
    auto db = std::make_unique<zuDb>();
    zuDbHooks::installDefaultHooks(*db);
    install(*db, window);
    return db;
}

}  // namespace LibraryWindowHooks
