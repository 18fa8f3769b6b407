// The event time window of the program as main() builds it, under a real X server and a window
// manager (openbox), driven by xdotool's pointer and keys: New Event on the Events page, Insert
// Break, then the trigger fields clicked, typed into, left by Tab or Shift+Tab and confirmed by
// Return. The window keeps its fields from one event to the next, so that the "tracks played"
// field still holds a number when the minutes are typed. The option of each event added is the
// one whose field was typed into last, or the one clicked: leaving a field by Tab never chooses
// another. Run by run_drag.sh with --wm; exit status 0 when every event went in as typed.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/KelvaraApplication.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/EventScheduler.h"
#include "events/editor/EventEditor.h"
#include "mainwindow/Program.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// The pointer to a control, a click there, and its text selected whole (as a double click or a
// triple click would, by the keys).
QStringList clickInto(const QWidget* field) {
    const QPoint at = onMain([field] { return centreOf(field); });
    return probesteps::clickAt(at, 1) << "sleep"
                                      << "0.3"
                                      << "key"
                                      << "--clearmodifiers"
                                      << "ctrl+a";
}

QStringList typed(const QString& text) { return {"type", "--delay", "60", text}; }

QStringList keys(const QString& keys) { return {"key", "--clearmodifiers", keys}; }

// One event made by the operator: what they do in the time window (each an xdotool command,
// its arguments made as it runs), and the Time cell the event must go in with.
struct Made {
    const char* what;
    std::function<std::vector<QStringList>(EventEditor&)> input;
    const char* cell;
};

class EventTimeProbe {
  public:
    explicit EventTimeProbe(form1& w) : list_(w.eventEngine().scheduler().list()) {}

    int run() {
        page_ = onMain([] {
            Seam<encodedecode::PreferencesService>::get().showMe(TR::TREvents(), false);
            auto* shell =
                dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
            return shell ? &shell->window().eventsPage() : nullptr;
        });
        check(page_ != nullptr, QStringLiteral("the Events page shows"));
        if (!page_) return 1;
        xdriver::pause(1000);
        for (const Made& made : events()) make(made);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    static std::vector<Made> events() {
        return {
            {"the tracks-played field clicked, 3 typed, Return",
             [](EventEditor& e) {
                 return std::vector<QStringList>{clickInto(e.TimeSegues()), typed("3"),
                                                 keys("Return")};
             },
             "Every 3 segues"},
            {"the minutes field clicked, 2 typed, Tab, Return",
             [](EventEditor& e) {
                 return std::vector<QStringList>{clickInto(e.TimeEvery()), typed("2"), keys("Tab"),
                                                 keys("Return")};
             },
             "Every 2 min."},
            {"the minutes field clicked, 4 typed, Tab twice, Shift+Tab, Return",
             [](EventEditor& e) {
                 return std::vector<QStringList>{
                     clickInto(e.TimeEvery()), typed("4"),    keys("Tab"), keys("Tab"),
                     keys("shift+Tab"),        keys("Return")};
             },
             "Every 4 min."},
            {"the minutes field clicked, 6 typed, Tab, 5 typed over the next field, Return",
             [](EventEditor& e) {
                 return std::vector<QStringList>{
                     clickInto(e.TimeEvery()), typed("6"), keys("Tab"),
                     keys("ctrl+a"),           typed("5"), keys("Return")};
             },
             "Every 5 segues"},
            {"the tracks-played field clicked, Return",
             [](EventEditor& e) {
                 return std::vector<QStringList>{clickInto(e.TimeSegues()), keys("Return")};
             },
             "Every 5 segues"},
        };
    }

    // New Event pressed with the pointer, Insert Break chosen in its menu with the pointer, and
    // the time window, once it holds the keys; null (said) when it did not come.
    EventEditor* openTimeWindow() {
        xdriver::xdotool(
            probesteps::clickAt(onMain([&] { return centreOf(page_->NewEvent()); }), 1));
        QPoint item;
        waitFor(
            [&] {
                item = onMain([] {
                    for (QWidget* top : QApplication::topLevelWidgets()) {
                        auto* menu = qobject_cast<QMenu*>(top);
                        if (!menu || !menu->isVisible()) continue;
                        for (QAction* action : menu->actions())
                            if (action->text() == TR::TRInsertBreak())
                                return menu->mapToGlobal(menu->actionGeometry(action).center());
                    }
                    return QPoint();
                });
                return !item.isNull();
            },
            10000, 100);
        check(!item.isNull(), QStringLiteral("New Event shows its menu"));
        if (item.isNull()) return nullptr;
        xdriver::xdotool(probesteps::clickAt(item, 1));
        EventEditor* editor = nullptr;
        waitFor(
            [&] {
                editor = onMain([] {
                    auto* e = probesteps::shownWindow<EventEditor>();
                    return e && QApplication::activeWindow() == e ? e : nullptr;
                });
                return editor != nullptr;
            },
            10000, 100);
        check(editor != nullptr, QStringLiteral("Insert Break opens the time window"));
        return editor;
    }

    void make(const Made& made) {
        EventEditor* editor = openTimeWindow();
        if (!editor) return;
        xdriver::pause(500);
        const std::size_t before = onMain([&] { return list_.rows().size(); });
        for (const QStringList& step : made.input(*editor)) {
            xdriver::xdotool(step);
            xdriver::pause(200);
        }
        const bool added = waitFor(
            [&] {
                return onMain(
                    [&] { return list_.rows().size() == before + 1 && !editor->isVisible(); });
            },
            10000, 100);
        const QString cell =
            onMain([&] { return added ? list_.rows().back().time : QStringLiteral("(no event)"); });
        check(added && cell == QLatin1String(made.cell),
              QStringLiteral("%1: the event goes in as \"%2\" (\"%3\")")
                  .arg(QLatin1String(made.what), QLatin1String(made.cell), cell));
        if (!added) {
            // A refusal's sheet or the window left open: put away for the next event.
            xdriver::xdotool(keys("Escape"));
            xdriver::pause(300);
            xdriver::xdotool(keys("Escape"));
            waitFor([&] { return !onMain([&] { return editor->isVisible(); }); }, 5000, 100);
        }
    }

    events::EventsList& list_;
    prefs::EventsPage* page_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    probeprogram::writeToneLibrary({{440, 2.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    return probeprogram::runStepsBeside(app, program,
                                        [&] { return EventTimeProbe(*window).run(); });
}
