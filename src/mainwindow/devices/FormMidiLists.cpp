// The automation switches, the insert break, the preview volume, the lists' focus, scroll and
// row moves, promotion and loading the selected track into a deck.
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "mainwindow/devices/FormMidiFunctionsImpl.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"

namespace {

ZuList* listOf(cPlaylistControl* pane) { return pane ? pane->list() : nullptr; }

}  // namespace

bool FormMidiFunctions::listFunction(const MidiFunctionCall& call) {
    const QString& f = call.function;
    if (f == QLatin1String("PreviewVolume")) {
        if (ZuKnob* knob = w_.previewVol())
            knob->setValue(
                int(midirules::gain(midirules::GainTarget::PreviewVolume, MIDIcc::gainMode,
                                    call.value, call.highResolution, knob->value())),
                true);
        return true;
    }
    if (f == QLatin1String("ScrollSelectedList") || f == QLatin1String("MoveSelectedTrack")) {
        scrollOrMove(call);
        return true;
    }
    static const QStringList buttons = {
        QStringLiteral("AutoSegToggle"),          QStringLiteral("EventsToggle"),
        QStringLiteral("InsertBreakTrack"),       QStringLiteral("SelectLibrary"),
        QStringLiteral("SelectPlaylist"),         QStringLiteral("PromoteSelectedTrack"),
        QStringLiteral("LoadSelectedInLeftDeck"), QStringLiteral("LoadSelectedInRightDeck")};
    if (!buttons.contains(f)) return false;
    if (call.value <= 0) return true;
    if (f == QLatin1String("AutoSegToggle")) {
        w_.autoseg_click();
    } else if (f == QLatin1String("EventsToggle")) {
        AutomationSwitches& switches = Seam<AutomationSwitches>::get();
        switches.setEventsEnable(!switches.EventsEnable());
    } else if (f == QLatin1String("InsertBreakTrack")) {
        insertBreak(call);
    } else if (f == QLatin1String("SelectLibrary") || f == QLatin1String("SelectPlaylist")) {
        selectList(f == QLatin1String("SelectLibrary"));
    } else if (f == QLatin1String("PromoteSelectedTrack")) {
        if (w_.ksel == 1)
            w_.add_click();
        else if (w_.cPlaylist())
            w_.cPlaylist()->moveup_click(true, true);
    } else {
        Controler* deck =
            f == QLatin1String("LoadSelectedInLeftDeck") ? w_.ControllerLeft : w_.ControllerRight;
        if (deck && w_.currentSelectedRecord > 0) deck->Load(w_.currentSelectedRecord);
    }
    return true;
}

// With list navigation mapped the break goes in at the selected playlist row, or just below
// the cue point while shift is held; without it always just below the cue point. The
// window's own insert places it (the end with no row selected), makes it the current row and
// asks before it displaces a track cued on an idle deck that is heard.
void FormMidiFunctions::insertBreak(const MidiFunctionCall& call) {
    bool atCue = true;
    if (MIDIcc::SelectPlaylist != 0 && MIDIcc::ScrollSelectedList != 0)
        atCue = call.state && call.state->shiftPressed;
    w_.insertBreak(atCue, QString());
}

void FormMidiFunctions::selectList(bool library) {
    ZuList* list = listOf(library ? w_.cLibrary() : w_.cPlaylist());
    if (!list) return;
    list->setFocus();
    // The list's focus makes it the keyboard selection.
    w_.ksel = library ? 1 : 2;
    if (list->listIndex() == 0) list->listIndex(true, 1);
}

void FormMidiFunctions::scrollOrMove(const MidiFunctionCall& call) {
    const std::optional<std::int64_t> step = midirules::scrollStep(scroll_, call.value);
    if (!step) {
        // The first message only tells the kind of control, and ends its batch.
        if (call.state) call.state->endBatch = true;
        return;
    }
    ZuList* list = listOf(w_.ksel == 1 ? w_.cLibrary() : w_.cPlaylist());
    if (!list) return;
    const bool shift = call.state && call.state->shiftPressed;
    const bool move =
        list->isPlaylist && (call.function == QLatin1String("MoveSelectedTrack") || shift);
    const int current = list->listIndex();
    const std::int64_t target = current + *step;
    if (*step != 0 && target >= 1) {
        if (move && target != current && target <= list->cueCount())
            list->moveRow(list->cueOffset + current, list->cueOffset + int(target));
        list->listIndex(true, int(target));
    }
    if (list->FloatScroll) list->FloatScroll->ShowMe();
}
