#include "mainwindow/LibraryWindowServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "mainwindow/form1.h"
#include "tools/wait1.h"

namespace LibraryWindowServices {

namespace {

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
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

// The wait window shows the task title above the percentage; both belong to the main
// thread, and a text from a worker is dropped as wait1.updateProgressTask does.
class WaitWindowProgress : public LibraryProgressUi {
  public:
    void updateProgress(const QString& text) override {
        if (!onMainThread()) return;
        progress_ = cappedPercent(text);
        show();
    }
    void updateProgressTask(const QString& text) override {
        if (!onMainThread()) return;
        task_ = text;
        show();
    }
    bool waitActive() override { return onMainThread() && wait1::instance().shown(); }

  private:
    void show() const {
        QString text = task_;
        if (!task_.isEmpty() && !progress_.isEmpty()) text += u'\n';
        wait1::instance().setText(text + progress_);
    }
    QString task_;
    QString progress_;
};

// The library may outlive the window (its threads finish during the quit): once the window
// has closed or gone, the lists and hot keys answer as without one.
class LiveWindow {
  public:
    void watch(form1* window) { window_ = window; }
    form1* open() const {
        return window_ && form1::live() == window_.data() ? window_.data() : nullptr;
    }

  private:
    QPointer<form1> window_;
};

class MainWindowLists : public LibraryWindowUi {
  public:
    LiveWindow window;
    void mainloop() override {
        if (form1* w = window.open()) w->mainloop();
    }
    void removeRequests(const std::function<bool(Index)>& gone) override {
        if (form1* w = window.open()) w->removeRequests(gone);
    }
    void cleanPlaylistList() override {
        if (form1* w = window.open()) w->queueRemoveSelectedRows(true, false);
    }
    void redraw() override {
        if (form1* w = window.open()) w->displaysongs(false);
    }
};

class MainWindowHotkeys : public HotkeyTable {
  public:
    LiveWindow window;
    QList<QPair<QString, Index>> hotkeys() override {
        form1* w = window.open();
        return w ? w->hotkeys() : QList<QPair<QString, Index>>{};
    }
    void clearHotkeys() override {
        if (form1* w = window.open()) w->clearHotkeys();
    }
    void addHotkey(const QString& key, Index record) override {
        if (form1* w = window.open()) w->addHotkey(key, record);
    }
};

}  // namespace

void install(form1* window) {
    static WaitWindowProgress progress;
    static MainWindowLists lists;
    static MainWindowHotkeys hotkeys;
    Seam<LibraryProgressUi>::install(&progress);
    if (window == nullptr) return;
    lists.window.watch(window);
    hotkeys.window.watch(window);
    Seam<LibraryWindowUi>::install(&lists);
    Seam<HotkeyTable>::install(&hotkeys);
}

std::unique_ptr<zuDb> makeLibrary(form1* window) {
    install(window);
    return std::make_unique<zuDb>();
}

}  // namespace LibraryWindowServices
