// The wheel over every control of the program that takes it, turned with the real wheel
// buttons under a real X server with a window manager (run_program.sh): xdotool's buttons 4
// and 5 (the wheel away from the user and towards the user) and 6 and 7 (a scroll to the left
// and to the right) over the crossfader, the mixer's bare panel, the window's top strip, a
// level fader, an equaliser knob, the master volume knob, the next deck's two waveforms and
// its time row, the library list, the track editor's volume and pitch sliders and the preferences'
// fade slider. Each control must move the way its wheel rule says: a scroll to the right moves the
// crossfader to the right deck, the wheel turned towards the user lowers a fader, and so on.
// Exit status 0 when every one holds.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QApplication>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/ZuRotaryKnob.h"
#include "controls/ZuSlider.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "editor/edit1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

enum Button { kAway = 4, kToward = 5, kLeft = 6, kRight = 7 };

const char* nameOf(Button b) {
    switch (b) {
        case kAway:
            return "the wheel turned away from the user";
        case kToward:
            return "the wheel turned towards the user";
        case kLeft:
            return "a scroll to the left";
        default:
            return "a scroll to the right";
    }
}

// One wheel rule: where the pointer stands (a point of the screen, found on the main
// thread), what the control shows, and which way each button must move it (+1 up, -1
// down). `before` puts the control where both ways can move it.
struct Rule {
    const char* control;
    std::function<QPoint()> where;
    std::function<double()> value;
    std::vector<std::pair<Button, int>> moves;
    std::function<void()> before = [] {};
};

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// A point of `area` (in `owner`'s coordinates) where nothing but `owner` lies under the
// pointer, on the screen; the area's centre when there is none.
QPoint bareSpot(QWidget* owner, const QRect& area) {
    for (int y = area.top() + 4; y < area.bottom(); y += 4)
        for (int x = area.left() + 4; x < area.right(); x += 4) {
            const QPoint at = owner->mapToGlobal(QPoint(x, y));
            if (QApplication::widgetAt(at) == owner) return at;
        }
    return owner->mapToGlobal(area.center());
}

// Turns the wheel over the rule's control with each of its buttons, three notches at a time,
// and checks the way the control moved.
void turn(const Rule& rule) {
    for (const auto& [button, way] : rule.moves) {
        onMain(rule.before);
        const QPoint at = onMain(rule.where);
        const double from = onMain(rule.value);
        // (No --sync: a pointer already there would never be seen to move.)
        xdriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep",
                          "0.3", "click", "--repeat", "3", "--delay", "120",
                          QString::number(button)});
        waitFor([&] { return onMain(rule.value) != from; }, 30000, 50);
        xdriver::pause(300);  // the last notch too
        const double to = onMain(rule.value);
        const int moved = to > from ? 1 : to < from ? -1 : 0;
        check(moved == way, QStringLiteral("%1 over %2 moves it %3 (from %4 to %5)")
                                .arg(QLatin1String(nameOf(button)), QLatin1String(rule.control),
                                     QLatin1String(way > 0 ? "up" : "down"))
                                .arg(from)
                                .arg(to));
    }
}

class WheelProbe {
  public:
    explicit WheelProbe(form1& w) : w_(w) {}

    int run() {
        if (!prepare()) return 1;
        for (const Rule& rule : mainWindowRules()) turn(rule);
        editorRules();
        preferencesRules();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The playlist holds the library's tracks, the next deck one of them cued, and the mixer
    // shows (its button pressed by the pointer when it does not).
    bool prepare() {
        onMain([&] { w_.addAll_click(); });
        if (!onMain([&] { return w_.mixerButt()->value(); }))
            xdriver::xdotool(
                probesteps::clickAt(onMain([&] { return centreOf(w_.mixerButt()); }), 1));
        const bool ready = waitFor(
            [&] {
                return onMain([&] {
                    return w_.mixerWin && w_.mixerWin->isVisible() && w_.DeckNext &&
                           w_.DeckNext->Length() > 1 && mixerSettled();
                });
            },
            20000, 200);
        check(ready, QStringLiteral("the mixer shows and the next deck holds a track"));
        return ready;
    }

    // The mixer holds still between two looks: its slide is over.
    bool mixerSettled() {
        const QRect now(w_.mixerWin->mapToGlobal(QPoint()), w_.mixerWin->size());
        const bool still = now == mixerPlace_;
        mixerPlace_ = now;
        return still;
    }

    std::vector<Rule> mainWindowRules() {
        Mixer& m = *w_.mixerWin;
        ZuKnob& pan = *m.pan();
        const auto crossfader = [&pan] { return double(pan.value()); };
        const auto centred = [&pan] { pan.setValue(128, true); };
        const auto halfway = [](ZuKnob& k) { return [&k] { k.setValue(k.maximum() / 2, true); }; };
        Controler& next = *w_.DeckNext;
        const auto cueMark = [&next] { return next.CueMark; };
        // A second into the track, so that the wheel can move the cue point either way.
        const auto cuedAtOneSecond = [&next] { next.CurPos->setValue(1.0); };
        ZuList& library = *w_.cLibrary()->list();
        return {
            {"the crossfader",
             [&pan] { return centreOf(&pan); },
             crossfader,
             {{kRight, +1}, {kLeft, -1}},
             centred},
            {"the mixer's bare panel",
             [&m] { return bareSpot(&m, QRect(40, 195, 180, 50)); },
             crossfader,
             {{kRight, +1}, {kLeft, -1}},
             centred},
            {"the window's top strip",
             [this] {
                 return bareSpot(w_.designFrame(), QRect(0, 0, w_.designFrame()->width(), 150));
             },
             crossfader,
             {{kRight, +1}, {kLeft, -1}},
             centred},
            {"the left deck's level fader",
             [&m] { return centreOf(m.leftOutLevel()); },
             [&m] { return double(m.leftOutLevel()->value()); },
             {{kToward, -1}, {kAway, +1}},
             halfway(*m.leftOutLevel())},
            {"the left deck's bass knob",
             [&m] { return centreOf(m.BassLeft()); },
             [&m] { return double(m.BassLeft()->value()); },
             {{kToward, -1}, {kAway, +1}}},
            {"the master volume knob",
             [this] { return centreOf(w_.volControl()); },
             [this] { return double(w_.volControl()->value()); },
             {{kToward, -1}, {kAway, +1}},
             halfway(*w_.volControl())},
            // The next deck's rules: over its position waveform the wheel turned towards the
            // user steps the cue point back; over the loop waveform and the time row it steps it
            // on. A scroll to the right steps it on over all three, a coarse step.
            {"the next deck's waveform",
             [&next] { return centreOf(next.CurPos); },
             cueMark,
             {{kToward, -1}, {kAway, +1}, {kRight, +1}, {kLeft, -1}},
             cuedAtOneSecond},
            {"the next deck's loop waveform",
             [&next] { return centreOf(next.loopWave); },
             cueMark,
             {{kToward, +1}, {kAway, -1}, {kRight, +1}, {kLeft, -1}},
             cuedAtOneSecond},
            {"the next deck's time row",
             [&next] { return bareSpot(&next, QRect(0, 156, 170, 35)); },
             cueMark,
             {{kToward, +1}, {kAway, -1}, {kRight, +1}, {kLeft, -1}},
             cuedAtOneSecond},
            {"the library list",
             [&library] { return centreOf(&library); },
             [&library] { return double(library.ScrollPosition); },
             {{kToward, +1}, {kAway, -1}}},
        };
    }

    // The track editor of the first library row, opened by its Edit button: its volume and
    // pitch sliders move to the right with a scroll to the right.
    void editorRules() {
        ZuList& library = *onMain([&] { return w_.cLibrary()->list(); });
        xdriver::xdotool(
            probesteps::clickAt(onMain([&] { return probesteps::rowOnScreen(library, 1); }), 1));
        // Edit once the click has chosen the row.
        waitFor([&] { return onMain([&] { return w_.currentSelectedRecord > 0; }); }, 10000, 50);
        xdriver::xdotool(probesteps::clickAt(onMain([&] { return centreOf(w_.edit()); }), 1));
        edit1* editor = nullptr;
        const bool shown = waitFor(
            [&] {
                editor = onMain([] {
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (auto* e = qobject_cast<edit1*>(top); e && e->isVisible()) return e;
                    return static_cast<edit1*>(nullptr);
                });
                return editor != nullptr && onMain([&] { return editor->isActiveWindow(); });
            },
            15000, 200);
        check(shown, QStringLiteral("the Edit button opens the track editor"));
        if (!shown) return;
        // Clicked into once the window manager has settled the editor too.
        windowkeys::takenBy(*editor);
        // Its Options page, by the page bar.
        xdriver::xdotool(probesteps::clickAt(onMain([&] {
                                                 QTabBar& tabs = *editor->tabs;
                                                 return tabs.mapToGlobal(tabs.tabRect(1).center());
                                             }),
                                             1));
        check(waitFor([&] { return onMain([&] { return editor->volbar->isVisible(); }); }, 30000),
              QStringLiteral("the editor's Options page shows its volume slider"));
        const auto slider = [](ZuSlider* s, const char* name) {
            return Rule{name,
                        [s] { return centreOf(s); },
                        [s] { return double(s->value()); },
                        {{kRight, +1}, {kLeft, -1}},
                        [s] { s->setValue((s->minimum() + s->maximum()) / 2); }};
        };
        turn(slider(editor->volbar, "the editor's volume slider"));
        turn(slider(editor->pitchbar, "the editor's pitch slider"));
        onMain([&] { editor->close(); });
    }

    // The preferences' Playback page, opened by its item and its page button: its fade slider
    // (the toolkit's own wheel handling) moves to the right with a scroll to the right.
    void preferencesRules() {
        windowkeys::giveTo(w_);  // the item is the main window's
        QMetaObject::invokeMethod(
            qApp, [] { Menu::instance().commands().dispatch(QStringLiteral("FilePreferences")); },
            Qt::QueuedConnection);
        QWidget* prefs = nullptr;
        waitFor(
            [&] {
                prefs = onMain([] {
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (top->objectName() == QLatin1String("zaRorur") && top->isVisible())
                            return top;
                    return static_cast<QWidget*>(nullptr);
                });
                return prefs != nullptr;
            },
            15000, 200);
        check(prefs != nullptr, QStringLiteral("the Preferences item opens the preferences"));
        if (!prefs) return;
        windowkeys::takenBy(*prefs);
        xdriver::xdotool(probesteps::clickAt(onMain([&] {
                                                 for (auto* b : prefs->findChildren<QToolButton*>())
                                                     if (b->text() == TR::TRPlayback())
                                                         return centreOf(b);
                                                 return QPoint();
                                             }),
                                             1));
        QSlider* fade = nullptr;
        waitFor(
            [&] {
                fade = onMain([&] {
                    auto* s = prefs->findChild<QSlider*>(QStringLiteral("segspeedbar"));
                    return s && s->isVisible() ? s : nullptr;
                });
                return fade != nullptr;
            },
            30000, 200);
        check(fade != nullptr, QStringLiteral("the Playback page shows its fade slider"));
        if (!fade) return;
        xdriver::pause(500);
        turn({"the preferences' fade slider",
              [fade] { return centreOf(fade); },
              [fade] { return double(fade->value()); },
              {{kRight, +1}, {kLeft, -1}},
              [fade] { fade->setValue((fade->minimum() + fade->maximum()) / 2); }});
        onMain([&] { prefs->hide(); });
    }

    form1& w_;
    QRect mixerPlace_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    // Enough rows that the library list scrolls.
    std::vector<std::pair<int, double>> tones;
    for (int i = 0; i < 40; ++i) tones.emplace_back(300 + 10 * i, 8);
    probeprogram::writeToneLibrary(tones);
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    return probeprogram::runStepsBeside(app, program, [&] { return WheelProbe(*window).run(); });
}
