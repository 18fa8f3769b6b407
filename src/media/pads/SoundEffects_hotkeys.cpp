// Pad hot keys: the Set Key button gives the selected pad a key, clears it, or takes a key
// from the track that holds it after asking. Keys live in the main window's dictionary, reach
// the library file at its next save (the library is marked changed) and the track's file at
// once (tag 54).
#include <QCheckBox>

#include "controls/WindowKeys.h"
#include "controls/ZuPushButton.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/SoundEffectsHost.h"
#include "platform/Seam.h"
#include "platform/text/DeliveredKeyText.h"

namespace {
constexpr int kHotKeyField = 54;
}  // namespace

// The pad list gets the keys back after the sheet or the question: the window manager gave
// them to the main window, as it gives none to a utility window by itself.
void SoundEffects::focusList() {
    windowkeys::takeKeys(this);
    list_->setFocus(Qt::OtherFocusReason);
}

void SoundEffects::writeHotKeyTag(Index record) {
    if (record > 0) library_.updateTag(record, 0, false, {kHotKeyField});
}

void SoundEffects::setkeybutt_MouseUp() {
    if (list_->ListIndex() < 0) return;
    const QString answer = askKey ? askKey(this).toUpper() : QString();
    // A sheet that could not be shown answers nothing: that cancels too, so a pad never
    // loses its key to a failure.
    if (answer.isEmpty() || answer == QLatin1String("CANCEL")) {
        focusList();
        return;
    }
    const int row = list_->ListIndex();
    if (row < 0) return;
    const QString old = list_->Cell(row, 1);
    if (answer == QLatin1String("NONE")) {
        if (!old.isEmpty()) {
            for (const auto& [key, holder] : host_.hotkeys()) {
                if (key.compare(old, Qt::CaseInsensitive) != 0) continue;
                host_.removeHotkey(key);
                writeHotKeyTag(holder);
                break;
            }
        }
        list_->setCell(row, 1, QString());
        library_.libraryChanged(true);
        focusList();
        return;
    }
    if (answer.compare(old, Qt::CaseInsensitive) == 0) return;
    giveKeyTo(rowRecord(row), answer);
}

// The key is taken from its holder (after asking), the pad's old key is dropped, and the
// key is stored for the pad.
void SoundEffects::giveKeyTo(Index record, const QString& key) {
    Index other = 0;
    for (const auto& [text, holder] : host_.hotkeys())
        if (text.compare(key, Qt::CaseInsensitive) == 0) other = holder;
    if (other != 0) {
        const QString message =
            TR::fill(TR::TRTheKey_X_isCurrentlySetToPlay_Y_DoYouWantToReplaceThisHotKey_(),
                     {keytext::name(key), library_.title(other, 0)});
        const std::int64_t answer = Seam<encodedecode::AlertService>::get().dialog(
            message, 0, TR::TRReplace(), QString(), false);
        if (answer == 1 || answer == 0) {
            focusList();
            return;
        }
        const auto held = listRecords.constFind(other);
        if (held != listRecords.constEnd() && *held >= 0 && *held < list_->RowCount())
            list_->setCell(*held, 1, QString());
        host_.removeHotkey(key);
    }
    const int row = list_->ListIndex();
    const QString old = list_->Cell(row, 1);
    if (!old.isEmpty()) host_.removeHotkey(old);
    host_.setHotkey(key, record);
    list_->setCell(row, 1, key);
    listRecords.insert(record, row);
    focusList();
    if (other != 0) writeHotKeyTag(other);
    writeHotKeyTag(record);
    library_.libraryChanged(true);
}

void SoundEffects::hotKeysEnabled_Action() {
    encodedecode::resWrite(hotKeysEnabled_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::HotKeysEnabled, {}, true);
    focusList();
}
