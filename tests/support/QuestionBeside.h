#pragma once
// The station's screen as a test's steps see it from a thread of their own, while the main
// thread runs its loops (a question's own among them): the question shown, its text, a click
// on one of its buttons, and the steps run beside the main thread.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "core/TR.h"
#include "support/WaitUntil.h"
#include "xvfb/ProbeSteps.h"

namespace questionbeside {

// Asks `done` on this thread every 20 ms until it holds or `ms` pass.
inline bool pollUntil(const std::function<bool()>& done, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) return true;
        QThread::msleep(20);
    }
    return done();
}

// The alert on the station's screen, in the form the program gives it; null when none shows.
// Main thread.
inline QMessageBox* shownAlert() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// The shown alert's text and informative text; empty when none shows.
inline QString alertText() {
    return probesteps::onMain([] {
        QMessageBox* box = shownAlert();
        return box ? box->text() + u' ' + box->informativeText() : QString();
    });
}

// A click on the shown alert's button captioned `caption`; false when there is none.
inline bool clickAlert(const QString& caption) {
    return probesteps::onMain([&] {
        QMessageBox* box = shownAlert();
        if (!box) return false;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return true;
            }
        return false;
    });
}

// Runs `steps` on a thread of their own while the calling (main) thread's events run; false
// when they did not end within `ms`. A question the steps leave up is cancelled, or the main
// thread's wait could not end.
inline bool runBeside(const std::function<void()>& steps, int ms = 120000) {
    std::atomic_bool ended{false};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        steps();
        while (clickAlert(TR::TRCancel())) QThread::msleep(100);
        ended = true;
    }));
    thread->start();
    const bool inTime = waitUntil([&] { return ended.load(); }, ms);
    thread->wait();
    return inTime;
}

}  // namespace questionbeside
