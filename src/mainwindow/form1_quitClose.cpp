// Closing the main window ends the program, and every way of ending it comes here: the
// window's close button and the menu's quit (the operator), a remote command, and the system
// (SIGTERM, SIGINT, the end of the session). The close request decides whether the program
// may end now; the close then writes the window's values back.
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include "app/App.h"
#include "controls/bigtext.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/tags/AlbumArt.h"
#include "mainwindow/events/Form1Scheduler.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"

namespace {

// Dialog answer of the confirm button.
constexpr std::int64_t kConfirmed = 2;

// Visible sheets and modal windows. Each is hidden unless a modal dialog stands over another
// one (then both stay, as the operator left them); true when there was one.
bool hideBlockingWindows() {
    const App* app = App::instance();
    const bool leaveThem = app && app->secondaryModalVisible;
    bool found = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (!window->isModal() && window->windowType() != Qt::Sheet) continue;
        found = true;
        if (!leaveThem) window->hide();
    }
    return found;
}

// The first quit's date (once) and the count of quits.
void countTheQuit() {
    using encodedecode::resRead;
    using encodedecode::resWrite;
    if (resRead(SettingsIds::ReviewCountStart).isEmpty())
        resWrite(platform::currentDate().toString(Qt::ISODate), SettingsIds::ReviewCountStart, {},
                 false);
    const int quits = resRead(SettingsIds::ReviewQuitCount).toInt();
    resWrite(QString::number(quits + 1), SettingsIds::ReviewQuitCount, {}, true);
}

}  // namespace

bool form1::Event_CancelClose(QuitAsker asker) {
    try {
        if (encodedecode::quitnow()) return false;
        if (encodedecode::startingup()) {
            // The system's end is not refused: the opening sees quitnow and ends.
            if (asker != QuitAsker::System) return true;
            encodedecode::setQuitnow(true);
            return false;
        }
        App* app = App::instance();
        if (asker != QuitAsker::System) {
            if (hideBlockingWindows()) return true;
            if (app && app->doEventsLoopRunning) {
                app->doEventsLoopQuitRequest = true;
                return true;
            }
            // Nobody at the screen: the question confirms itself after 7 seconds, so that a
            // quit asked for while nobody is there still happens.
            if (!nodialogs && Seam<encodedecode::AlertService>::get().dialog(
                                  TR::TRAreYouSureYouWantToQuit_(), 0, TR::TRQuit(), QString(),
                                  true) != kConfirmed)
                return true;
            // The unsaved playlist schedule: Cancel calls the quit off.
            if (Form1Scheduler::saveChangesOf(*this)) {
                encodedecode::setQuitnow(false);
                return true;
            }
        }
        // The system's and a script's quit: no alert of the quit may wait for an answer.
        encodedecode::setUnattendedQuit(asker != QuitAsker::Operator);
        if (!QuitSequence1()) {
            // The library could not be saved (the save said why): nothing is lost.
            encodedecode::setUnattendedQuit(false);
            Seam<encodedecode::AlertService>::get().dialog(
                TR::TRKelvaraDidNotQuitBecauseTheLibraryCouldNotBeSaved());
            return true;
        }
        countTheQuit();
        ReadTagsMod::killThreads();
        encodedecode::setQuitnow(true);
        const int status = librarySaveFailedAtQuit_ ? kExitLibraryNotSaved : 0;
        if (quitApplication)
            quitApplication(status);
        else
            QCoreApplication::exit(status);
        return false;
    } catch (const EndException&) {
        return false;
    } catch (...) {
        catchall::reportCurrent("form1.CancelClose");
        return false;
    }
}

void form1::Event_Close() {
    catchAll("form1.Close", [this] {
        // The window's theme-colour receiver (FormThemeColour, a child) leaves with it.
        // The program ends before its data folder was found or made, or before its opening
        // restored the queue and the library: nothing of this run is there to save.
        if (encodedecode::libpath().isEmpty() || encodedecode::startingup()) return;
        QuitSequence1();
        QuitSequence2();
    });
}

bool form1::quitProgram(QuitAsker asker) {
    return catchAll("form1.quitProgram", [&] {
        if (Event_CancelClose(asker)) return false;
        close();
        return true;
    });
}

void form1::quitProgramLater(QuitAsker asker) {
    QPointer<form1> window(this);
    QMetaObject::invokeMethod(
        this,
        [window, asker] {
            if (window) window->quitProgram(asker);
        },
        Qt::QueuedConnection);
}
