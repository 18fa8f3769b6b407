// Ambient playback on player index 8: start at the cued row, repeat it its count of times,
// move on to the next row (the first after the last), stop. Rows that do not open are
// logged, reported and skipped.
#include <QFileInfo>
#include <cmath>

#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "media/ambient/AmbientHost.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playback/OpenFailureMessage.h"
#include "playback/TrackSpan.h"

namespace {

// The end test's allowance for the main loop's tick: an item counts as finished this much
// before its end point.
constexpr double kTickAllowance = 0.0666;

}  // namespace

bool AmbientPlaylistControl::running() { return running_; }

void AmbientPlaylistControl::setRunning(bool on) {
    running_ = on;
    playmode_->setCaption(on ? TR::TRStop() : TR::TRStart());
    playmode_->setValue(on);
}

void AmbientPlaylistControl::playmode_MouseUp() {
    // The button flipped its own state before this runs.
    if (avList_->RowCount() == 0) {
        playmode_->setValue(false);
        return;
    }
    if (playmode_->Value()) {
        PlayStart();
    } else {
        PlayStop();
    }
}

void AmbientPlaylistControl::PlayStart() {
    catchAll("AmbientPlaylistControl.PlayStart", [this] {
        const int n = avList_->RowCount();
        if (cuePos > n - 1) cuePos = n - 1;
        if (cuePos < 0) {
            setRunning(false);
            return;
        }
        setRunning(true);
        loopTrackCount = 0;
        renumberRows(true);
        loopTrackCount = static_cast<int>(leadingNumber(avList_->Cell(cuePos, RepeatCell)));
        avList_->viewport()->update();
        if (!openAtCue()) {
            setRunning(false);
            return;
        }
        avList_->setCell(cuePos, PositionCell, avList_->Cell(cuePos, PositionCell) + u'>');
        const zuDb& db = zuDbMod::zuData();
        if (db.segueTime(playRecord, 0) == QLatin1String("native")) {
            lengthSegueTime = length;
        } else {
            // A segue time that reads as 0 or less is none: the item plays to its end, rather
            // than ending at once, the next and the next after it with it.
            const double r = db.segueTimeSeconds(playRecord, 0) - 0.1;
            lengthSegueTime = r <= 0 ? length : std::min(r, length);
        }
        if (!host_.videoWindowVisible()) host_.videoAlwaysOn();
        host_.showPlayerView(kPlayer);
        if (host_.videoWindowFullScreen() &&
            host_.videoMenuChecked(QStringLiteral("VideoFullScreen")) &&
            host_.videoMenuChecked(QStringLiteral("VideoHideMenubarWhenFull")))
            host_.showMenuBar(!host_.playerHasVideo(kPlayer));
        host_.silence(kPlayer);
        host_.playAt(startPoint(), kPlayer);
        zuDb& store = zuDbMod::zuData();
        const Index plays = leadingNumber(store.playcount(playRecord, 0));
        store.playcount(playRecord, 0, QString::number(plays + 1));
        rowsChanged();
    });
}

// Opens the row at cuePos, or the first row after it that opens; false when none did.
bool AmbientPlaylistControl::openAtCue() {
    length = -1;
    while (cuePos < avList_->RowCount()) {
        playRecord = leadingNumber(avList_->Cell(cuePos, RecordCell));
        length = host_.openItem(playRecord, kPlayer);
        // A result of 0 is no success either: the row is skipped like a failed one, so the
        // same row is never opened again and again.
        if (length > 0) return true;
        // A report that fails must not keep the next row from being tried.
        catchAll("AmbientPlaylistControl.PlayStart", [&] { reportFailure(length); });
        ++cuePos;
    }
    cuePos = std::max(0, avList_->RowCount() - 1);
    return false;
}

void AmbientPlaylistControl::reportFailure(double result) {
    const zuDb& db = zuDbMod::zuData();
    const QString path = db.filepath(playRecord, 0);
    // A stream that did not open is no missing file.
    const bool missing = result == -43 && !openfailure::opensAsStream(playRecord);
    const QString what = missing ? TR::TRMissing() : TR::TRError();
    host_.playLogLine(what + QStringLiteral(": ") + path);
    const QStringList lines = openfailure::lines(static_cast<std::int64_t>(result), playRecord);
    host_.report(openfailure::oneLine(lines) + QStringLiteral("\n\n"));
}

double AmbientPlaylistControl::startPoint() const {
    return trackspan::cuePoint({zuDbMod::zuData().cueinTimeSeconds(playRecord, 0)},
                               lengthSegueTime);
}

void AmbientPlaylistControl::NextTrack() {
    catchAll("AmbientPlaylistControl.NextTrack", [this] {
        if (loopTrackCount > 1) {
            --loopTrackCount;
            host_.playAt(startPoint(), kPlayer);
            return;
        }
        loopTrackCount = 0;
        cuePos = cuePos < avList_->RowCount() - 1 ? cuePos + 1 : 0;
        PlayStart();
    });
}

void AmbientPlaylistControl::PlayStop() {
    catchAll("AmbientPlaylistControl.PlayStop", [this] {
        setRunning(false);
        renumberRows(true);
        host_.clearPlayer(kPlayer);
        const Index deck = host_.currentDeckChannel();
        if (deck >= 0 && host_.playerHasVideo(static_cast<int>(deck)))
            host_.showPlayerView(static_cast<int>(deck));
        host_.videoOnWithVideoTrack();
    });
}

void AmbientPlaylistControl::checkEnd() {
    if (!running_) return;
    if (host_.position(kPlayer) + kTickAllowance >= lengthSegueTime) NextTrack();
}
