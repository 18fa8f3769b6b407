// The MIDI mapping window's status and code cells typed into by the operator, on the program
// as main() builds it under a real X server and a window manager (openbox), over the user
// preset "Mine": each cell is double-clicked with xdotool's pointer, its text typed and
// Return pressed. Every form MIDI learn writes and every form a code takes ("36", "36s",
// "36L", "36M", "36sL", "36sM", "36/37", hexadecimal after "&h") stays in its cell as typed,
// goes live at once, and is in the preset file after OK; a text that is no code ("loud", "x36")
// leaves the code the cell had and a message says so. Run by run_drag.sh with --wm; exit
// status 0 when every check held.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/MidiSettingsWindow.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtextForm.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"
#include "mainwindow/Program.h"
#include "platform/Seam.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;

QString dataFolder() { return QDir::homePath() + QStringLiteral("/Music/Kelvara"); }
QString presetFile() { return dataFolder() + QStringLiteral("/MIDI Presets/Mine.rizu"); }

// The user preset "Mine", all of it unassigned, chosen for the run.
void writeThePreset() {
    QDir().mkpath(dataFolder() + QStringLiteral("/MIDI Presets"));
    MidiMapping mine;
    mine.presetName = QStringLiteral("Mine");
    mine.InitMidiList();
    midipreset::SaveCodes(presetFile(), mine);
    // Written to the settings file the program's store opens.
    ZuPreferences store;
    store.Init();
    encodedecode::setZuPrefs(&store);
    encodedecode::resWrite(QStringLiteral("Mine"), SettingsIds::MidiPreset, QFileInfo(), true);
    store.Synchronize();
    encodedecode::setZuPrefs(nullptr);
    encodedecode::resetSettingsStoreForTesting();
}

struct Typed {
    int row;
    int column;  // 2 the status, 3 the code
    QString text;
    bool kept;  // false: refused, the cell keeps "0"
};

class CellsProbe {
  public:
    explicit CellsProbe(MIDIcontrolCodes& w) : w_(w) {}

    int run() {
        // The window as the Settings window's MIDI button opens it: modal, in its own loop.
        QMetaObject::invokeMethod(
            qApp, [] { Seam<MidiSettingsWindow>::get().showDialog(); }, Qt::QueuedConnection);
        const bool shown = xdriver::waitFor(
            [&] {
                return onMain([&] {
                    return w_.isVisible() && w_.isActiveWindow() && w_.windowOpacity() > 0.99;
                });
            },
            15000);
        check(shown, QStringLiteral("MIDI Control Settings opens with the keys"));
        if (!shown) return 1;
        check(onMain([&] { return w_.selectedCaption(); }) == QLatin1String("Mine"),
              QStringLiteral("the user preset \"Mine\" is chosen"));
        const std::vector<Typed> table = {
            {0, 2, "144", true},   {0, 3, "36", true},    {1, 2, "&h90", true},
            {1, 3, "36s", true},   {2, 3, "36L", true},   {3, 3, "36M", true},
            {4, 3, "36sL", true},  {5, 3, "36sM", true},  {6, 3, "36/37", true},
            {7, 3, "&h24S", true}, {8, 3, "loud", false}, {8, 2, "on", false},
            {9, 3, "x36", false},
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
            if (t.row >= int(stored.rows.size())) continue;
            const MidiMappingRow& row = stored.rows[std::size_t(t.row)];
            const QString text = t.column == 2 ? row.status : row.code;
            const QString expected = t.kept ? t.text : QStringLiteral("0");
            check(text == expected, QStringLiteral("the file holds \"%1\" in row %2's %3 (\"%4\")")
                                        .arg(expected)
                                        .arg(t.row)
                                        .arg(column(t.column))
                                        .arg(text));
        }
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    static QString column(int c) { return c == 2 ? QStringLiteral("status") : "code"; }

    // The cell double-clicked, its text typed and Return pressed.
    void typeInto(const Typed& t) {
        const QString what = QStringLiteral("\"%1\" typed into row %2's %3")
                                 .arg(t.text)
                                 .arg(t.row)
                                 .arg(column(t.column));
        const QPoint at = onMain([&] {
            QTableWidgetItem* cell = w_.Midilist->item(t.row, t.column);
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
            5000);
        check(editing, what + QStringLiteral(": a double-click opens the cell's editor"));
        if (!editing) return;
        xdriver::key(QStringLiteral("ctrl+a"));
        xdriver::type(t.text);
        xdriver::key(QStringLiteral("Return"));
        const QString expected = t.kept ? t.text : QStringLiteral("0");
        const auto cellText = [&] {
            return onMain([&] { return w_.Midilist->item(t.row, t.column)->text(); });
        };
        const auto liveText = [&] {
            return onMain([&] {
                const MidiMappingRow& row = w_.mapping().rows[std::size_t(t.row)];
                return t.column == 2 ? row.status : row.code;
            });
        };
        xdriver::waitFor([&] { return cellText() == expected && liveText() == expected; }, 5000);
        check(cellText() == expected && liveText() == expected,
              what + QStringLiteral(": the cell and the mapping hold \"%1\" (\"%2\", \"%3\")")
                         .arg(expected, cellText(), liveText()));
        if (t.kept) {
            const bool live = onMain([&] {
                const MidiMappingRow& row = w_.mapping().rows[std::size_t(t.row)];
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
        xdriver::waitFor([&] { return !message().isEmpty(); }, 5000);
        const QString said = message();
        check(
            said.contains(QStringLiteral("\u201c") + t.text + QStringLiteral("\u201d is no MIDI")),
            what + QStringLiteral(": a message says it is no code (\"%1\")").arg(said));
        if (said.isEmpty()) return;
        xdriver::key(QStringLiteral("Return"));
        check(xdriver::waitFor([&] { return message().isEmpty(); }, 5000),
              what + QStringLiteral(": Return closes the message"));
    }

    MIDIcontrolCodes& w_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    probeprogram::writeToneLibrary({{440, 5.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    writeThePreset();
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    MidiRuntime* midi = MidiRuntime::current();
    check(midi != nullptr, QStringLiteral("the MIDI mapping window was made at the opening"));
    if (!midi) return 1;
    MIDIcontrolCodes& w = midi->mapping();
    return probeprogram::runStepsBeside(app, program, [&] { return CellsProbe(w).run(); });
}
