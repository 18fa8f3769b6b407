// The MIDI mapping window's status and code cells typed into by the operator, on the program
// as main() builds it under a real X server and a window manager (openbox), over the user
// preset "Mine": each cell is double-clicked with xdotool's pointer, its text typed and
// Return pressed. Every form MIDI learn writes and every form a code takes ("60", "36M",
// "39L", "37sL", "38sM", "36/37", hexadecimal after "&h") stays in its cell as typed, goes
// live at once and is in the preset file after OK; then a controller on the program's MIDI
// input presses each mapped control (Shift held for the shifted codes) and each press runs
// its function, and the two-part lamp code lights its lamp. A text that is no code ("loud",
// "x36") leaves the code the cell had and a message says so. Run by run_drag.sh with --wm;
// exit status 0 when every check held.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/MidiSettingsWindow.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtextForm.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "xvfb/MidiController.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;

QString presetFile() { return midiprobe::presetFile(QStringLiteral("Mine")); }

struct Typed {
    const char* key;  // the function's row
    int column;       // 2 the status, 3 the code
    QString text;
    bool kept;  // false: refused, the cell keeps "0"
};

using midiprobe::Controller;

class CellsProbe {
  public:
    CellsProbe(form1& window, MIDIcontrolCodes& w, Controller& controller)
        : window_(window), w_(w), controller_(controller) {}

    int run() {
        const bool shown = midiprobe::openMappingWindow(w_);
        check(shown, QStringLiteral("MIDI Control Settings opens with the keys"));
        if (!shown) return 1;
        check(onMain([&] { return w_.selectedCaption(); }) == QLatin1String("Mine"),
              QStringLiteral("the user preset \"Mine\" is chosen"));
        const std::vector<Typed> table = {
            {"LeftShift", 2, "144", true},        {"LeftShift", 3, "60", true},
            {"EventsToggle", 2, "144", true},     {"EventsToggle", 3, "36M", true},
            {"LeftTimeToggle", 2, "144", true},   {"LeftTimeToggle", 3, "39L", true},
            {"LeftPitchLock", 2, "&h90", true},   {"LeftPitchLock", 3, "37sL", true},
            {"RightPitchLock", 2, "144", true},   {"RightPitchLock", 3, "38sM", true},
            {"RightTimeToggle", 2, "144", true},  {"RightTimeToggle", 3, "&h28s", true},
            {"outLeftPitchLock", 2, "176", true}, {"outLeftPitchLock", 3, "36/37", true},
            {"LeftPlay", 3, "loud", false},       {"LeftPlay", 2, "on", false},
            {"LeftPause", 3, "x36", false},
        };
        for (const Typed& t : table) typeInto(t);
        // OK writes the preset back; the file holds every text as it was typed.
        xdriver::xdotool(onMain([&] { return probesteps::clickInWindow(&w_, w_.OKButton); }));
        check(xdriver::waitFor([&] { return onMain([&] { return !w_.isVisible(); }); }, 10000),
              QStringLiteral("OK closes the window"));
        MidiMapping stored;
        check(midipreset::LoadCodes(presetFile(), stored).ok(),
              QStringLiteral("the preset file reads back"));
        for (const Typed& t : table) {
            const MidiMappingRow* row = stored.row(QLatin1String(t.key));
            const QString text = row ? (t.column == 2 ? row->status : row->code) : QString();
            const QString expected = t.kept ? t.text : QStringLiteral("0");
            check(text == expected, QStringLiteral("the file holds \"%1\" in %2's %3 (\"%4\")")
                                        .arg(expected, QLatin1String(t.key), column(t.column))
                                        .arg(text));
        }
        pressTheControls();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    static QString column(int c) { return c == 2 ? QStringLiteral("status") : "code"; }

    int rowOf(const char* key) { return midiprobe::rowOf(w_, QLatin1String(key)); }

    // Each typed code pressed on the controller: the function it maps runs.
    void pressTheControls() {
        Controler& left = *window_.ControllerLeft;
        Controler& right = *window_.ControllerRight;
        const auto events = [] { return Seam<AutomationSwitches>::get().EventsEnable(); };
        const auto flips = [&](const QString& what, int note, const std::function<bool()>& state) {
            const bool before = onMain(state);
            controller_.press(note);
            check(xdriver::waitFor([&] { return onMain(state) != before; }, 30000),
                  what + QStringLiteral(" runs its function"));
        };
        flips(QStringLiteral("note 36 on \"36M\""), 36, events);
        flips(QStringLiteral("note 39 on \"39L\""), 39,
              [&] { return left.timeRemainDisplaySmall(); });
        controller_.send(0x90, 60, 127);  // Shift held
        flips(QStringLiteral("Shift and note 37 on \"&h90\", \"37sL\""), 37,
              [&] { return left.keyLock(); });
        flips(QStringLiteral("Shift and note 38 on \"38sM\""), 38, [&] { return right.keyLock(); });
        flips(QStringLiteral("Shift and note 40 on \"&h28s\""), 40,
              [&] { return right.timeRemainDisplaySmall(); });
        controller_.send(0x80, 60, 0);
        // The left key lock's lamp on the two-part code "36/37" of status 176.
        const QByteArray lamp = QByteArray{} + char(176) + char(36) + char(37);
        check(onMain([&] { return left.keyLock(); }) &&
                  xdriver::waitFor([&] { return controller_.sent(lamp); }, 30000),
              QStringLiteral("the key lock's lamp is sent on its two-part code \"36/37\""));
    }

    // The cell double-clicked, its text typed and Return pressed.
    void typeInto(const Typed& t) {
        const int r = rowOf(t.key);
        const QString what = QStringLiteral("\"%1\" typed into %2's %3")
                                 .arg(t.text, QLatin1String(t.key), column(t.column));
        check(r >= 0, what + QStringLiteral(": the list has the row"));
        if (r < 0) return;
        const QPoint at = onMain([&] {
            QTableWidgetItem* cell = w_.Midilist->item(r, t.column);
            w_.Midilist->scrollToItem(cell);
            return w_.Midilist->viewport()->mapTo(&w_, w_.Midilist->visualItemRect(cell).center());
        });
        xdriver::xdotool(probesteps::moveInWindow(w_, at) +
                         QStringList{"sleep", "0.3", "click", "--repeat", "2", "1"});
        const bool editing = xdriver::waitFor(
            [&] {
                return onMain([&] {
                    QWidget* focus = QApplication::focusWidget();
                    return focus && focus != w_.Midilist && w_.Midilist->isAncestorOf(focus);
                });
            },
            30000);
        check(editing, what + QStringLiteral(": a double-click opens the cell's editor"));
        if (!editing) return;
        xdriver::key(QStringLiteral("ctrl+a"));
        xdriver::type(t.text);
        xdriver::key(QStringLiteral("Return"));
        const QString expected = t.kept ? t.text : QStringLiteral("0");
        const auto cellText = [&] {
            return onMain([&] { return w_.Midilist->item(r, t.column)->text(); });
        };
        const auto liveText = [&] {
            return onMain([&] {
                const MidiMappingRow& row = w_.mapping().rows[std::size_t(r)];
                return t.column == 2 ? row.status : row.code;
            });
        };
        xdriver::waitFor([&] { return cellText() == expected && liveText() == expected; }, 30000);
        check(cellText() == expected && liveText() == expected,
              what + QStringLiteral(": the cell and the mapping hold \"%1\" (\"%2\", \"%3\")")
                         .arg(expected, cellText(), liveText()));
        if (t.kept) {
            const bool live = onMain([&] {
                const MidiMappingRow& row = w_.mapping().rows[std::size_t(r)];
                const std::int64_t code = MIDIcc::codeFromRow(row.status, row.code, false);
                for (const MIDIcc::Code& c : MIDIcc::codes())
                    if (row.key == QLatin1String(c.name)) return *c.value == code;
                return false;
            });
            check(live, what + QStringLiteral(": the function's code is in force at once"));
            return;
        }
        // The refusal is said in the program's alert, which Return closes.
        const auto message = [] {
            return onMain([] {
                // The program's own alert, or the platform's form of it.
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (!top->isVisible()) continue;
                    if (auto* alert = qobject_cast<bigtextForm*>(top)) return alert->Label1->text();
                    if (auto* box = qobject_cast<QMessageBox*>(top)) return box->text();
                }
                return QString();
            });
        };
        xdriver::waitFor([&] { return !message().isEmpty(); }, 30000);
        const QString said = message();
        check(
            said.contains(QStringLiteral("\u201c") + t.text + QStringLiteral("\u201d is no MIDI")),
            what + QStringLiteral(": a message says it is no code (\"%1\")").arg(said));
        if (said.isEmpty()) return;
        xdriver::key(QStringLiteral("Return"));
        check(xdriver::waitFor([&] { return message().isEmpty(); }, 30000),
              what + QStringLiteral(": Return closes the message"));
    }

    form1& window_;
    MIDIcontrolCodes& w_;
    Controller& controller_;
};

}  // namespace

int main(int argc, char** argv) {
    return midiprobe::runOnTheMappingWindow<CellsProbe>(argc, argv, QStringLiteral("Mine"));
}
