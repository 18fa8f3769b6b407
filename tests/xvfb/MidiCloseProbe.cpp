// MIDI Control Settings closed by Escape and by its close box (the window manager's Close,
// Alt+F4 under openbox), on the program as main() builds it under a real X server and a
// window manager, over the user preset "Mine": MIDI Learn Mode turned on with xdotool's
// pointer, the Events On/Off row clicked and a controller's note learned into it, then the
// window closed by the key as it stands. Either way the window goes as OK does: learning is
// off, the preset file holds the learned code and the chosen preset is stored (setting
// 3091). A note pressed on the controller after the close is learned into nothing: the row
// keeps its code, and the learned note still switches the events. Run by run_drag.sh with
// --wm; exit status 0 when every check held.
#include <QApplication>
#include <QTableWidget>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/MidiSettingsWindow.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuBevelButton.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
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

const QString kPreset = QStringLiteral("Mine");
const QString kRow = QStringLiteral("EventsToggle");

// One way of closing the window, with the notes it learns and presses after.
struct Closing {
    const char* name;
    const char* key;  // xdotool's
    int learned;      // learned into the row before the close
    int after;        // pressed after the close
};

class CloseProbe {
  public:
    CloseProbe(form1&, MIDIcontrolCodes& w, midiprobe::Controller& controller)
        : w_(w), controller_(controller) {}

    int run() {
        const std::vector<Closing> closings = {
            {"Escape", "Escape", 40, 41},
            {"the close box (the window manager's Close)", "alt+F4", 42, 43},
        };
        for (const Closing& c : closings) closeBy(c);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    int row() { return midiprobe::rowOf(w_, kRow); }
    QString code() {
        const int r = row();
        return onMain([&] { return w_.mapping().rows[std::size_t(r)].code; });
    }
    static bool eventsOn() {
        return onMain([] { return Seam<AutomationSwitches>::get().EventsEnable(); });
    }

    bool open(const QString& what) {
        const bool shown = midiprobe::openMappingWindow(w_);
        check(shown, what + QStringLiteral(": MIDI Control Settings opens with the keys"));
        return shown;
    }

    // Learning on by its button, the row chosen by a click, and the note learned into it.
    bool learn(const QString& what, int note) {
        xdriver::xdotool(onMain([&] { return probesteps::clickInWindow(&w_, w_.MidiLearn); }));
        const bool on =
            xdriver::waitFor([&] { return onMain([&] { return w_.MidiLearnSet; }); }, 30000);
        check(on, what + QStringLiteral(": MIDI Learn Mode is on"));
        const int r = row();
        const QPoint at = onMain([&] {
            QTableWidgetItem* cell = w_.Midilist->item(r, 1);
            w_.Midilist->scrollToItem(cell);
            return w_.Midilist->viewport()->mapTo(&w_, w_.Midilist->visualItemRect(cell).center());
        });
        xdriver::xdotool(probesteps::moveInWindow(w_, at) +
                         QStringList{"sleep", "0.3", "click", "1"});
        const bool chosen = xdriver::waitFor(
            [&] { return onMain([&] { return w_.selectedListRow(); }) == r; }, 30000);
        check(chosen, what + QStringLiteral(": a click chooses the Events On/Off row"));
        controller_.press(note);
        const bool learned =
            xdriver::waitFor([&] { return code().startsWith(QString::number(note)); }, 30000);
        check(
            learned,
            what +
                QStringLiteral(": note %1 is learned into the row (\"%2\")").arg(note).arg(code()));
        return on && chosen && learned;
    }

    void closeBy(const Closing& c) {
        const QString what = QString::fromLatin1(c.name);
        std::printf("--- %s\n", c.name);
        if (!open(what) || !learn(what, c.learned)) return;
        const QString learned = code();
        // Another choice stored meanwhile: the close stores the window's own again.
        onMain(
            [] { encodedecode::resWrite(QString(), SettingsIds::MidiPreset, QFileInfo(), true); });
        xdriver::key(QString::fromLatin1(c.key));
        const bool closed =
            xdriver::waitFor([&] { return onMain([&] { return !w_.isVisible(); }); }, 10000);
        check(closed, what + QStringLiteral(" closes the window"));
        if (!closed) onMain([&] { w_.OKButton_Action(); });
        check(onMain([&] { return !w_.MidiLearnSet && !w_.MidiLearn->value(); }),
              what + QStringLiteral(": MIDI Learn Mode is off"));
        MidiMapping stored;
        const bool read = midipreset::LoadCodes(midiprobe::presetFile(kPreset), stored).ok();
        const MidiMappingRow* saved = read ? stored.row(kRow) : nullptr;
        check(saved && saved->code == learned,
              what + QStringLiteral(": the preset file holds the learned \"%1\" (\"%2\")")
                         .arg(learned, saved ? saved->code : QStringLiteral("no row")));
        const QString chosen =
            onMain([] { return encodedecode::resRead(SettingsIds::MidiPreset); });
        check(chosen == kPreset,
              what + QStringLiteral(": \"%1\" is stored as the chosen preset (\"%2\")")
                         .arg(kPreset, chosen));

        // A note pressed after the close and handled by the main loop (the input queue
        // drained) has left the row's code as it was; the learned note switches the events.
        controller_.press(c.after);
        const bool handled = xdriver::waitFor(
            [] { return onMain([] { return MidiRuntime::current()->queue().d().empty(); }); },
            30000);
        check(handled && code() == learned,
              what + QStringLiteral(": note %1 pressed after the close is learned into nothing "
                                    "(the row's code \"%2\")")
                         .arg(c.after)
                         .arg(code()));
        const bool before = eventsOn();
        controller_.press(c.learned);
        check(xdriver::waitFor([&] { return eventsOn() != before; }, 30000),
              what + QStringLiteral(": note %1 switches the events").arg(c.learned));
    }

    MIDIcontrolCodes& w_;
    midiprobe::Controller& controller_;
};

}  // namespace

int main(int argc, char** argv) {
    return midiprobe::runOnTheMappingWindow<CloseProbe>(argc, argv, kPreset);
}
