#include "mainwindow/playlist/FormPlaylistCommands.h"

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_time.h"
#include "library/TagWriteResult.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/DeckOutput.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "platform/TickClock.h"

double FormSeguePorts::mixlevel() { return w_.mixlevel; }
bool FormSeguePorts::cueNextIsDirty() { return w_.cueNextIsDirty(); }
void FormSeguePorts::queueAction(const QString& action) { w_.cueNextPostAction.insert(0, action); }
void FormSeguePorts::clearQueuedActions() { w_.cueNextPostAction.clear(); }
void FormSeguePorts::flushEvents() { encodedecode::FlushEvents(); }
int FormSeguePorts::segueCount() { return w_.segueCount; }
bool FormSeguePorts::playlistStarted() { return w_.playlistStarted; }
void FormSeguePorts::nextsong(bool mixerAdvance) { w_.nextsong(mixerAdvance); }
void FormSeguePorts::playstart_click() { w_.playstart_click(); }
std::int64_t FormSeguePorts::ticks() { return platform::ticks(); }
std::int64_t FormSeguePorts::currentPlayingRecord() { return w_.currentPlayingRecord; }
double FormSeguePorts::movieticks() { return w_.movieticks; }

bool FormSeguePorts::segueWaitsForSound() {
    form1* w = &w_;
    return w->playlistCommands_ && w->playlistCommands_->waitsForSound(TR::TRSegueWaitsForSound(),
                                                                       [w] { w->segway_click(); });
}

// The new track already plays while the operator decides; the time offered is the outgoing
// track's position at the moment of the command.
void FormSeguePorts::offerSegueTime(std::int64_t record, double position) {
    if (!zuDbMod::hasZuData()) return;
    if (w_.DeckMini()) w_.DeckMini()->repaint();
    zuDb& library = zuDbMod::zuData();
    const QString question = SegueCommand::promptText(
        library.displayTitleAndArtist(record, 0, false), library.segueTime(record, 0), position);
    if (!w_.playlistOperator->confirm(question, QString())) return;
    auto& wait = Seam<encodedecode::DialogService>::get();
    wait.showme(false);
    library.segueTime(record, 0,
                      encodedecode::convertTimeSecondsToDisplay(position, false, false, false));
    // The operator's edit of the track, told as the track editor's save tells a tag it could
    // not write.
    tagwrite::tellUnwritten(library.updateTag(record, 0, false, {5}));
    library.libraryChanged(true);
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->list()->Draw();
    wait.hideme();
}

FormPlaylistCommands::FormPlaylistCommands(form1& window)
    : hosts(window),
      video(window),
      seguePorts(window),
      segue(SegueFlags{window.setSegFlag, window.segueClickedTicks}, seguePorts),
      keys(window),
      requestsView(window),
      waitingPress([this] { return !nextTrackUnheard(); }),
      w_(window) {}

bool FormPlaylistCommands::nextTrackUnheard() const {
    return onair::deckOutputLost(w_.DeckNext ? w_.DeckNext : w_.ControllerRight);
}

bool FormPlaylistCommands::waitsForSound(const QString& told, std::function<void()> carryOut) {
    if (!nextTrackUnheard()) return false;
    // A transition that comes first once the output takes sound (the main loop's own segue,
    // due while it stood still) did what was kept: carried out after it, the press would put
    // the row after on air at once.
    form1* w = &w_;
    const int segues = w_.segueCount;
    const auto unlessOvertaken = [w, segues, carryOut = std::move(carryOut)] {
        if (w->segueCount == segues) carryOut();
    };
    if (waitingPress.keep(unlessOvertaken)) onair::tellOfOutput(told);
    return true;
}
