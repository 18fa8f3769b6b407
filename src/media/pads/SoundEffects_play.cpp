// Playing the pads, and the pad list's buttons, keys and selection. Every pad plays on the
// one sound-effects player (player index 6): a new pad replaces the one sounding, the same
// pad again stops it, and Shift starts it again from its cue-in point.
#include <QCheckBox>
#include <QFileInfo>

#include "controls/ZuKnob.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_playback.h"
#include "library/zuDb.h"
#include "media/pads/PadListBox.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/SoundEffectsHost.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

namespace {
encodedecode::AlertService& alert() { return Seam<encodedecode::AlertService>::get(); }
// The player host's open result for a file that is not there.
constexpr SoundEffects::Index kFileMissing = -43;
}  // namespace

void SoundEffects::play(Index record) {
    const bool restart = host_.shiftHeld();
    if (!restart && (record == 0 || (record == curPlayRec && player_.isPlaying()))) {
        padStopped();
        return;
    }
    curPlayRec = record;
    const Index level = library_.volumeLevel(record, 0);
    const QFileInfo file = library_.getSongFile(record, 0, false);
    // No file, or a file that is gone: the pad sounding goes on and the record stays the pad
    // last asked; the operator is told, as a failed open tells it, since the key did nothing.
    if (file.filePath().isEmpty() || !file.exists()) {
        tellPlayError(kFileMissing, record);
        return;
    }
    duration = static_cast<Index>(player_.open(record));
    if (duration >= 0) setCaptionIfDiffers(TR::TRStop());
    player_.setOutput(QStringLiteral("outHot"));
    player_.changeVolume(0, static_cast<Index>(vol_->value() / 256.0 * level));
    const double cueIn = library_.cueinTimeSeconds(record, 0);
    player_.playAt(cueIn);
    soundingRecord_ = duration < 0 ? 0 : record;
    startedAt_ = cueIn;
    if (duration < 0) tellPlayError(duration, record);
}

void SoundEffects::tellPlayError(Index code, Index record) {
    const QStringList lines = encodedecode::PlaybackErrorMessage(code, record, QFileInfo(), false);
    alert().dialog(lines.value(0) + QStringLiteral("\n\n") + lines.value(1));
}

void SoundEffects::padStopped() {
    curPlayRec = 0;
    duration = 0;
    soundingRecord_ = 0;
    player_.clear();
    playButt_->setCaption(TR::TRPlay());
}

// A pad that ended by itself leaves the button on "Stop" until this clears it. It is cleared as
// a stop is, not through play(0): with Shift held at that moment, that would start record 0.
void SoundEffects::checkPadEnded() {
    if (player_.isPlaying()) return;
    const bool gaveOut = tellIfItsFileGaveOut();
    if (gaveOut || playButt_->Caption() == TR::TRStop()) padStopped();
}

bool SoundEffects::tellIfItsFileGaveOut() {
    if (soundingRecord_ < 1) return false;
    const stoppedsound::Stop ended = player_.soundStop(startedAt_);
    if (!ended.failed()) return false;
    stoppedsound::tell(QStringLiteral("The sound-effect pad"), soundingRecord_, ended);
    return true;
}

void SoundEffects::setCaptionIfDiffers(const QString& caption) {
    if (playButt_->Caption() != caption) playButt_->setCaption(caption);
}

void SoundEffects::PlayButt_MouseUp() {
    const int row = list_->ListIndex();
    play(row < 0 ? 0 : rowRecord(row));
}

// A pad of a second or more is stopped; a shorter one ends by itself.
void SoundEffects::CloseButton_MouseUp() {
    if (duration > 0) play(0);
    ViewToggle();
    if (!on_) hide();
}

void SoundEffects::ListBox1_DoubleClick() {
    const int row = list_->ListIndex();
    if (row >= 0) play(rowRecord(row));
}

void SoundEffects::ListBox1_Change() {
    if (sortcolumnResetKeys) {
        sortcolumnResetKeys = false;
        rebuildListRecords();
        if (!host_.hotkeys().isEmpty() && list_->RowCount() > 0) writeKeyColumn(false);
    }
    const int row = list_->ListIndex();
    if (row < 0) {
        setkeybutt_->setEnabled(false);
        if (duration > 0)
            setCaptionIfDiffers(TR::TRStop());
        else
            playButt_->setEnabled(false);
    } else {
        playButt_->setEnabled(true);
        setkeybutt_->setEnabled(true);
        setCaptionIfDiffers(rowRecord(row) == curPlayRec ? TR::TRStop() : TR::TRPlay());
    }
    const Index record = row < 0 ? 0 : rowRecord(row);
    host_.setCurrentSelectedRecord(record < 1 ? 0 : record);
}

bool SoundEffects::ListBox1_KeyDown(const QString& key) {
    if (host_.hotKeyModifierHeld()) {
        for (const auto& [text, record] : host_.hotkeys())
            if (text.compare(key, Qt::CaseInsensitive) == 0) {
                play(record);
                break;
            }
        return true;
    }
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    const int row = list_->ListIndex();
    switch (code) {
        case 13:  // Return: the selected pad, or a stop
            jumpmatchClear_ = 0;
            if (row < 0) {
                play(0);
                playButt_->setEnabled(false);
            } else {
                play(rowRecord(row));
            }
            return true;
        case 3:  // Enter
            jumpmatchClear_ = 0;
            if (row >= 0) play(rowRecord(row));
            return true;
        case 8:
        case 127:
            return row < 0 || removeSelectedPad();
        default:
            break;
    }
    if (hotKeysEnabled_->isChecked()) {
        for (const auto& [text, record] : host_.hotkeys()) {
            if (text.compare(key, Qt::CaseInsensitive) != 0) continue;
            play(record);
            const auto found = listRecords.constFind(record);
            if (found != listRecords.constEnd()) list_->setListIndex(*found);
            return true;
        }
        return false;
    }
    return typeAhead(key);
}

// Type-ahead: the first row whose title, cut to the typed length, sorts at or after what was
// typed within the last second; the last row when none does.
bool SoundEffects::typeAhead(const QString& key) {
    if (key.isEmpty() || key.at(0).unicode() < 32) return false;
    const std::int64_t now = platform::ticks();
    if (jumpmatchClear_ < now) jumpmatch_.clear();
    jumpmatchClear_ = now + 60;
    jumpmatch_ += key;
    int target = list_->RowCount() - 1;
    for (int r = 0; r < list_->RowCount(); ++r) {
        const QString head = list_->Cell(r, 0).left(jumpmatch_.size());
        if (head.compare(jumpmatch_, Qt::CaseInsensitive) >= 0) {
            target = r;
            break;
        }
    }
    if (target >= 0) list_->setListIndex(target);
    return false;
}

// Backspace or Delete takes the selected pad out of the shown category: the track stays in
// the library and in its other categories.
bool SoundEffects::removeSelectedPad() {
    const int row = list_->ListIndex();
    const Index record = rowRecord(row);
    const QString name = padCategory();
    QString cats = QLatin1Char('/') + library_.categories(record, 0) + QLatin1Char('/');
    const QString marked = QLatin1Char('/') + name + QLatin1Char('/');
    while (cats.contains(marked, Qt::CaseInsensitive))
        cats.replace(marked, QStringLiteral("/"), Qt::CaseInsensitive);
    library_.categories(record, 0, cats.mid(1, cats.size() - 2));
    library_.updateTag(record, 0, true, {6});
    listRecords.remove(record);
    list_->RemoveRow(row);
    rebuildListRecords();
    library_.libraryChanged(true);
    library_.shoeboxRefresh();
    library_.updateCatLists();
    refreshLibraryViews();
    return true;
}

void SoundEffects::refreshLibraryViews() {
    const QString view = host_.currentView();
    // A view name matches whatever its letter case.
    const bool refill = view.compare(QLatin1String("library"), Qt::CaseInsensitive) == 0 ||
                        view.compare(QLatin1String("category"), Qt::CaseInsensitive) == 0;
    if (refill) host_.displaysongs(false);
    host_.redrawTrackLists(!refill, true);
}
