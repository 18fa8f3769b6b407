// The event time window of the program as main() builds it, under a real X server and a window
// manager (openbox), driven by xdotool's pointer and keys: New Event on the Events page, Insert
// Break (or Insert URL and its address), then the trigger fields clicked, typed into, left by
// Tab or Shift+Tab and confirmed by Return. The window keeps its fields from one event to the
// next, so that the "tracks played" field still holds a number when the minutes are typed. The
// option of each event added is the one whose field was typed into last, or the one clicked
// (also once Tab has given that field the focus): leaving a field by Tab never chooses another.
// A cancelled date picker chooses nothing. Minutes typed into the pre-download field tick its
// box. Run by run_drag.sh with --wm; exit status 0 when every event went in as typed.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <utility>
#include <vector>

#include "core/TR.h"
#include "core/UiServices.h"
#include "events/EventScheduler.h"
#include "events/editor/EventEditor.h"
#include "events/editor/InsertUrlDialog.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "tools/selectTimeDate.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// The pointer to a control, a click there, and its text selected whole (as a double click or a
// triple click would, by the keys).
QStringList clickInto(const QWidget* field) {
    return onMain([field] { return probesteps::clickInWindow(field->window(), field); })
           << "sleep"
           << "0.3"
           << "key"
           << "--clearmodifiers"
           << "ctrl+a";
}

QStringList typed(const QString& text) { return {"type", "--delay", "60", text}; }

QStringList keys(const QString& keys) { return {"key", "--clearmodifiers", keys}; }

QStringList clickOn(const QWidget* control) {
    return onMain([control] { return probesteps::clickInWindow(control->window(), control); });
}

// One step of the operator's: an xdotool command, or a wait for a state of the program.
struct Step {
    Step(QStringList command) : args(std::move(command)) {}
    Step(std::function<bool()> state) : until(std::move(state)) {}
    QStringList args;
    std::function<bool()> until;
};

// The window of the class holds the keys.
template <class Window>
std::function<bool()> active() {
    return [] {
        return onMain([] {
            auto* w = probesteps::shownWindow<Window>();
            return w && QApplication::activeWindow() == w;
        });
    };
}

// One event made by the operator: what they do in the time window (its arguments made as it
// runs), the Time cell the event must go in with, and the end of its Event cell where that
// matters.
struct Made {
    const char* what;
    std::function<std::vector<Step>(EventEditor&)> input;
    const char* cell;
    const char* eventEnd = "";
    bool url = false;  // made by Insert URL (its address typed first), else by Insert Break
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
        // Clicked into once the window manager has settled the preferences.
        windowkeys::takenBy(*onMain([] {
            return &dynamic_cast<PreferencesShell&>(Seam<encodedecode::PreferencesService>::get())
                        .window();
        }));
        for (const Made& made : events()) make(made);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    static std::vector<Made> events() {
        return {
            {"the tracks-played field clicked, 3 typed, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{clickInto(e.TimeSegues()), typed("3"), keys("Return")};
             },
             "Every 3 segues"},
            {"the minutes field clicked, 2 typed, Tab, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{clickInto(e.TimeEvery()), typed("2"), keys("Tab"),
                                          keys("Return")};
             },
             "Every 2 min."},
            {"the minutes field clicked, 4 typed, Tab twice, Shift+Tab, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{
                     clickInto(e.TimeEvery()), typed("4"),    keys("Tab"), keys("Tab"),
                     keys("shift+Tab"),        keys("Return")};
             },
             "Every 4 min."},
            {"the minutes field clicked, 6 typed, Tab, 5 typed over the next field, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{clickInto(e.TimeEvery()), typed("6"), keys("Tab"),
                                          keys("ctrl+a"),           typed("5"), keys("Return")};
             },
             "Every 5 segues"},
            {"the tracks-played field clicked, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{clickInto(e.TimeSegues()), keys("Return")};
             },
             "Every 5 segues"},
            {"the minutes field clicked, 7 typed, Tab, a click into the field Tab reached, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{clickInto(e.TimeEvery()), typed("7"), keys("Tab"),
                                          clickOn(e.TimeSegues()), keys("Return")};
             },
             "Every 5 segues"},
            {"the minutes field clicked, 8 typed, the time's Set pressed, the picker "
             "cancelled, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{clickInto(e.TimeEvery()),
                                          typed("8"),
                                          clickOn(e.setTimeDate()),
                                          active<selectTimeDate>(),
                                          keys("Escape"),
                                          active<EventEditor>(),
                                          keys("Return")};
             },
             "Every 8 min."},
            {"an address: the minutes field clicked, 2 typed, Pre-download cleared, 10 typed into "
             "its minutes, Return",
             [](EventEditor& e) {
                 return std::vector<Step>{
                     clickInto(e.TimeEvery()),       typed("2"),  clickOn(e.PreDownloadOn()),
                     clickInto(e.PreDownloadTime()), typed("10"), keys("Return")};
             },
             "Every 2 min.", " [10]", true},
        };
    }

    // New Event pressed with the pointer, Insert Break (or Insert URL, its address typed and
    // Return) chosen in its menu with the pointer, and the time window, once it holds the keys;
    // null (said) when it did not come.
    EventEditor* openTimeWindow(bool url) {
        const QString kind = url ? TR::TRInsertURL() : TR::TRInsertBreak();
        xdriver::xdotool(
            probesteps::clickAt(onMain([&] { return centreOf(page_->NewEvent()); }), 1));
        QPoint item;
        waitFor(
            [&] {
                item = onMain([&kind] {
                    for (QWidget* top : QApplication::topLevelWidgets()) {
                        auto* menu = qobject_cast<QMenu*>(top);
                        if (!menu || !menu->isVisible()) continue;
                        for (QAction* action : menu->actions())
                            if (action->text() == kind)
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
        if (url && !typeAddress()) return nullptr;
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
        check(editor != nullptr, QStringLiteral("%1 opens the time window").arg(kind));
        return editor;
    }

    // The address window, once it holds the keys, given a downloadable file's address and
    // Return.
    static bool typeAddress() {
        const bool shown = waitFor(
            [] {
                return onMain([] {
                    auto* w = probesteps::shownWindow<InsertUrlDialog>();
                    return w && QApplication::activeWindow() == w;
                });
            },
            10000, 100);
        check(shown, QStringLiteral("Insert URL asks for the address"));
        if (!shown) return false;
        windowkeys::takenBy(*onMain(
            [] { return static_cast<QWidget*>(probesteps::shownWindow<InsertUrlDialog>()); }));
        const QString address = QStringLiteral("http://example.com/news/headlines.wav");
        xdriver::xdotool(typed(address));
        // Given once the field holds it.
        waitFor(
            [&] {
                return onMain([&] {
                    auto* w = probesteps::shownWindow<InsertUrlDialog>();
                    return w && w->EditField1()->text() == address;
                });
            },
            10000, 50);
        xdriver::xdotool(keys("Return"));
        return true;
    }

    void make(const Made& made) {
        EventEditor* editor = openTimeWindow(made.url);
        if (!editor) return;
        windowkeys::takenBy(*editor);
        const std::size_t before = onMain([&] { return list_.rows().size(); });
        for (const Step& step : made.input(*editor)) {
            if (step.until) {
                waitFor(step.until, 10000, 100);
                continue;
            }
            xdriver::xdotool(step.args);
            xdriver::pause(200);
        }
        const bool added = waitFor(
            [&] {
                return onMain(
                    [&] { return list_.rows().size() == before + 1 && !editor->isVisible(); });
            },
            10000, 100);
        const auto [cell, event] = onMain([&] {
            return added ? std::pair(list_.rows().back().time, list_.rows().back().event)
                         : std::pair(QStringLiteral("(no event)"), QString());
        });
        check(added && cell == QLatin1String(made.cell) &&
                  event.endsWith(QLatin1String(made.eventEnd)),
              QStringLiteral("%1: the event goes in as \"%2\" \"...%3\" (\"%4\" \"%5\")")
                  .arg(QLatin1String(made.what), QLatin1String(made.cell),
                       QLatin1String(made.eventEnd), cell, event));
        if (!added) {
            // A refusal's sheet or the window left open: put away for the next event.
            xdriver::xdotool(keys("Escape"));
            xdriver::pause(300);
            xdriver::xdotool(keys("Escape"));
            waitFor([&] { return !onMain([&] { return editor->isVisible(); }); }, 30000, 100);
        }
    }

    events::EventsList& list_;
    prefs::EventsPage* page_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<EventTimeProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        probeprogram::writeToneLibrary({{440, 2.0}});
        return true;
    });
}
