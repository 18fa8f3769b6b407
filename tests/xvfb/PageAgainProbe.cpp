// The Settings window's page shown, asked for again by its toolbar item, on the program as
// main() builds it under a real X server and a window manager (openbox), driven by xdotool's
// pointer and keys: the Events item clicked while an event's cell is being typed into (no
// Return yet) leaves the cell's editor with what was typed, and Return then puts it into the
// events list; clicked while the page shows its day view, it leaves the day view shown. Run by
// run_drag.sh with --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <atomic>
#include <cstdio>

#include "controls/ZuBevelButton.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/EventScheduler.h"
#include "library/events/EventsFile.h"
#include "library/events/EventsList.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesToolbar.h"
#include "preferences/PreferencesWindow.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

QString eventsFile() { return QDir::homePath() + QStringLiteral("/Music/Kelvara/Events/Probe"); }

class PageAgainProbe {
  public:
    explicit PageAgainProbe(form1& w) : list_(w.eventEngine().scheduler().list()) {}

    int run() {
        prefs_ = onMain([this] {
            auto* shell =
                dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
            if (!shell) return static_cast<prefs::PreferencesWindow*>(nullptr);
            list_.eventsLoad(eventsFile(), false);
            shell->window().showMe(TR::TREvents(), false);
            return &shell->window();
        });
        check(prefs_ != nullptr && onMain([this] { return list_.rows().size() == 1; }),
              QStringLiteral("the Events page shows the list of one event"));
        if (!prefs_) return 1;
        page_ = &prefs_->eventsPage();
        // Each click of the Events item counted once the window has handled it.
        onMain([this] {
            QAction* item = prefs_->toolbar()->item(TR::TREvents());
            QObject::connect(item, &QAction::triggered, prefs_, [this] { ++clicks_; });
        });
        const bool shown = waitFor(
            [this] {
                return onMain([this] {
                    return prefs_->isActiveWindow() && prefs_->windowOpacity() > 0.99 &&
                           page_->EventList()->isVisible();
                });
            },
            10000, 100);
        check(shown, QStringLiteral("the Settings window is in front"));
        cellKeepsWhatIsTyped();
        dayViewStays();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The Events item clicked with the pointer; true once the window has handled the click.
    bool clickTheEventsItem() {
        const int before = clicks_;
        const QPoint at = onMain([this] {
            QAction* item = prefs_->toolbar()->item(TR::TREvents());
            const QWidget* button = prefs_->toolbar()->widgetForAction(item);
            return button->mapToGlobal(button->rect().center());
        });
        xdriver::xdotool(probesteps::clickAt(at, 1));
        return waitFor([&] { return clicks_ > before; }, 10000, 50);
    }

    // The open cell editor of the list and its text; empty when none is open.
    QString editorText() {
        return onMain([this] {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && page_->EventList()->isAncestorOf(editor) ? editor->text() : QString();
        });
    }

    void cellKeepsWhatIsTyped() {
        const QPoint cell = onMain([this] {
            QTreeWidget* list = page_->EventList();
            const QRect r = list->visualItemRect(list->topLevelItem(0));
            const int x = list->header()->sectionViewportPosition(1) + 20;
            return list->viewport()->mapToGlobal(QPoint(x, r.center().y()));
        });
        xdriver::xdotool({"mousemove", "--sync", QString::number(cell.x()),
                          QString::number(cell.y()), "sleep", "0.3", "click", "--repeat", "2",
                          "--delay", "120", "1"});
        const bool editing = waitFor([this] { return !editorText().isEmpty(); }, 30000, 50);
        check(editing, QStringLiteral("a double-click opens the Event cell's editor"));
        if (!editing) return;
        xdriver::key(QStringLiteral("ctrl+a"));
        xdriver::type(QStringLiteral("Rules Off"));
        waitFor([this] { return editorText() == QLatin1String("Rules Off"); }, 30000, 50);
        check(clickTheEventsItem(), QStringLiteral("the Events item is clicked"));
        const QString kept = editorText();
        check(kept == QLatin1String("Rules Off"),
              QStringLiteral("the cell's editor keeps what was typed (\"%1\")").arg(kept));
        xdriver::key(QStringLiteral("Return"));
        const auto event = [this] {
            return onMain(
                [this] { return list_.rows().empty() ? QString() : list_.rows().front().event; });
        };
        waitFor([&] { return event() == QLatin1String("Rules Off"); }, 30000, 50);
        check(event() == QLatin1String("Rules Off"),
              QStringLiteral("Return puts the typed event into the list (\"%1\")").arg(event()));
    }

    void dayViewStays() {
        const auto dayView = [this] {
            return onMain([this] {
                return page_->eventsDayView()->value() && page_->weekviewer()->isVisible();
            });
        };
        xdriver::xdotool(
            onMain([this] { return probesteps::clickInWindow(prefs_, page_->eventsDayView()); }));
        check(waitFor(dayView, 30000, 50), QStringLiteral("Day View shows the day view"));
        check(clickTheEventsItem(), QStringLiteral("the Events item is clicked"));
        check(dayView(), QStringLiteral("the day view stays shown"));
    }

    events::EventsList& list_;
    prefs::PreferencesWindow* prefs_ = nullptr;
    prefs::EventsPage* page_ = nullptr;
    std::atomic<int> clicks_{0};
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<PageAgainProbe>(argc, argv, [] {
        probeprogram::writeToneLibrary({{440, 2.0}});
        events::EventRow row;
        row.time = QStringLiteral("10:00");
        row.event = QStringLiteral("Rules On");
        QString error;
        QDir().mkpath(QFileInfo(eventsFile()).path());
        if (events::saveEventsFile(eventsFile(), {row}, &error)) return true;
        std::printf("FAILED: the events list could not be written: %s\n", qPrintable(error));
        return false;
    });
}
