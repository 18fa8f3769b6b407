// The volume, pitch and BPM rows: each field and its slider follow each other, a playing
// preview hears a change at once, and the Set button takes a tapped tempo.
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>

#include "core/CatchAll.h"
#include "editor/EditorHost.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/edit1.h"

namespace {

EditorHost& host() { return Seam<EditorHost>::get(); }

// Reads the button state at the moment of the call, whichever widget was pressed; the slider
// handlers use it to tell a drag from a position set by code.
bool mouseButtonDown() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

// Slider positions moved per unit of wheel delta: a delta of 2 moves the pitch slider 14
// positions.
constexpr int kPitchWheelStep = 7;

}  // namespace

void edit1::connectLevels() {
    using namespace editornumbers;
    connect(volset, &EditorField::TextChange, this,
            [this] { catchAll("edit1.volset.TextChange", [&] { volset_TextChange(); }); });
    connect(volset, &EditorField::LostFocus, this,
            [this] { catchAll("edit1.volset.LostFocus", [&] { volset_LostFocus(); }); });
    connect(volbar, &QSlider::valueChanged, this,
            [this] { catchAll("edit1.volbar.ValueChanged", [&] { volbar_ValueChanged(); }); });
    volbar->mouseWheel = [this](int dx, int, bool natural) {
        return volbar_MouseWheel(dx, natural);
    };
    connect(pitch, &EditorField::TextChange, this,
            [this] { catchAll("edit1.pitch.TextChange", [&] { pitch_TextChange(); }); });
    connect(pitch, &EditorField::LostFocus, this,
            [this] { catchAll("edit1.pitch.LostFocus", [&] { pitch_LostFocus(); }); });
    connect(pitchbar, &QSlider::valueChanged, this,
            [this] { catchAll("edit1.pitchbar.ValueChanged", [&] { pitchbar_ValueChanged(); }); });
    pitchbar->mouseWheel = [this](int dx, int, bool natural) {
        return pitchbar_MouseWheel(dx, natural);
    };
    // The BPM has no slider and no effect on the preview, so an edit only ticks its change box.
    connect(bpm, &EditorField::TextChange, this, [this] { tick(mBPM); });
    connect(setbpm, &QPushButton::clicked, this,
            [this] { catchAll("edit1.setbpm.Action", [&] { setbpm_Action(); }); });
}

void edit1::volset_TextChange() {
    // Ticked before the empty check, so that clearing the field counts as a change too.
    tick(mSetVol);
    const QString text = volset->text();
    if (text.isEmpty()) return;  // nothing to read yet: the slider and the preview stay
    lastVolumeText_ = text;
    const int level = editornumbers::volumePosition(editornumbers::leadingNumber(text));
    // The slider follows the text; the text the operator types is never rewritten from it.
    if (!sliderWritesVolume_) {
        // setValue emits valueChanged before it returns; with the flag up, volbar_ValueChanged
        // leaves the field alone instead of replacing the typed text with a whole percentage.
        fieldMovesSlider_ = true;
        volbar->setValue(level);
        fieldMovesSlider_ = false;
    }
    // Outside the guard above, so a level coming from the slider reaches the preview as well.
    if (host().eplay() > 0) applyPreviewVolume(level);
}

// The level is a position on the volume slider's scale, not a percentage; both routes pass it on
// unchanged.
void edit1::applyPreviewVolume(int level) {
    if (host().previewRoute().splitMix) {
        splitMix_ = true;
        host().setSplitMixPreviewMode(true);
        host().mixerPanClick(false);
        player_->changeVolume(-128, level);
    } else {
        player_->changeVolume(0, level);
    }
}

QString edit1::volumeText() const {
    const QString text = volset->text();
    return text.isEmpty() ? lastVolumeText_ : text;
}

void edit1::volset_LostFocus() {
    // An emptied field reads as no level at all, not as silence: it takes back the last one.
    const QString text =
        editornumbers::percentOfFraction(editornumbers::leadingNumber(volumeText()) / 100);
    // Written only when it differs, since the write runs volset_TextChange again.
    if (text != volset->text()) volset->setText(text);
}

void edit1::writeVolumeOfSlider() {
    // While this is up, volset_TextChange does not move the slider it is being fed from, but still
    // updates the preview.
    sliderWritesVolume_ = true;
    volset->setText(QString::number(editornumbers::wholeVolumePercent(volbar->value())) + u'%');
    sliderWritesVolume_ = false;
}

void edit1::volbar_ValueChanged() {
    if (fieldMovesSlider_) return;  // a typed percentage stays as typed, above 300 % too
    const QString text = QString::number(editornumbers::wholeVolumePercent(volbar->value())) + u'%';
    // Without a button held, as with a keyboard step, the field is rewritten only if its text
    // differs.
    if (mouseButtonDown() || text != volset->text()) writeVolumeOfSlider();
}

bool edit1::volbar_MouseWheel(int deltaX, bool natural) {
    return catchAll(
        "edit1.volbar.MouseWheel",
        [&] {
            volbar->setValue(volbar->value() + (natural ? -deltaX : deltaX));
            // Needed even after setValue: at the end of the range the position stays put and no
            // valueChanged comes, yet a typed percentage beyond the range must still give way to
            // the slider's.
            writeVolumeOfSlider();
            return true;
        },
        true);
}

void edit1::pitch_TextChange() {
    tick(mPitch);
    double offset = 0;
    const QString clamped = editornumbers::clampedPitchText(pitch->text(), &offset);
    if (clamped != pitch->text()) {
        // This re-enters the handler with the clamped text, which has to pass the comparison
        // unchanged; the return keeps the outer call from applying the pitch a second time.
        pitch->setText(clamped);  // its change does the rest
        return;
    }
    // Kept even with no preview playing, so that setbpm_Action can give the rate to a preview it
    // starts.
    songpitch = editornumbers::pitchRate(offset);
    if (host().eplay() > 0) player_->setRate(songpitch);
    // No guard flag here: without a button held pitchbar_ValueChanged ignores the move, and during
    // a drag the exchange ends once the texts match.
    pitchbar->setValue(editornumbers::pitchPosition(songpitch));
}

void edit1::pitch_LostFocus() {
    const QString text = editornumbers::normalisedPitchText(pitch->text());
    if (text != pitch->text()) pitch->setText(text);
}

void edit1::pitchbar_ValueChanged() {
    if (!mouseButtonDown()) return;  // a position set by code writes nothing back
    const QString text = editornumbers::pitchTextOfPosition(pitchbar->value());
    if (text != pitch->text()) pitch->setText(text);
}

bool edit1::pitchbar_MouseWheel(int deltaX, bool natural) {
    return catchAll(
        "edit1.pitchbar.MouseWheel",
        [&] {
            pitchbar->setValue(pitchbar->value() + kPitchWheelStep * (natural ? -deltaX : deltaX));
            // The wheel holds no button down, so pitchbar_ValueChanged writes nothing and the text
            // has to be set here.
            const QString text = editornumbers::pitchTextOfPosition(pitchbar->value());
            if (text != pitch->text()) pitch->setText(text);
            return true;
        },
        true);
}

void edit1::setbpm_Action() {
    // A tempo is tapped to something audible: a preview starts unless one is open or a deck
    // already plays this record.
    if (host().eplay() == 0 && !host().deckPlaysRecord(RecordNumber)) {
        previewToggle();
        player_->setRate(songpitch);
    }
    const double tapped = host().tapTempo(this);
    // A result of 1 or less leaves the field as it was.
    if (tapped > 1) bpm->setText(editornumbers::oneDecimal(tapped));
    bpm->setFocus();
    // A zero-length selection starting at the text's end: nothing is selected and the caret stands
    // after the last character, at 5 for "120.5".
    bpm->setSelection(int(bpm->text().size()), 0);
}
