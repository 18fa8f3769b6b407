// How the track ends: the native-length option that lets the segue follow the file's own
// length, the ending type, and the voice-over and fade-override boxes whose state and caption
// make up the record's fade-override kind.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "editor/EditorTimes.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/system/HeldKeys.h"

namespace {

QString backtimeText() { return TR::TRFadeOverride() + QStringLiteral(" (Backtime)"); }

}  // namespace

void edit1::connectEnding() {
    connect(nativeLength, &QCheckBox::toggled, this,
            [this] { catchAll("edit1.nativeLength.Action", [&] { nativeLength_Action(); }); });
    connect(endingType, &QComboBox::currentIndexChanged, this, [this] {
        tick(mEndingType);
        endingType->update();
    });
    connect(voiceOver, &QCheckBox::toggled, this,
            [this] { catchAll("edit1.voiceOver.Action", [&] { voiceOver_Action(); }); });
    connect(fadeOverride, &QCheckBox::toggled, this,
            [this] { catchAll("edit1.fadeOverride.Action", [&] { fadeOverride_Action(); }); });
}

void edit1::nativeLength_Action() {
    const bool native = nativeLength->isChecked();
    if (native) {
        segtimeSet(TR::TRNative());
    } else if (loading_) {
        // A load has put the loaded segue time in the field already.
    } else if (RecordNumber != 0) {
        const QString stored = zuDbMod::zuData().segueTime(RecordNumber, 0);
        if (!editortimes::isNativeWord(stored) && !stored.isEmpty()) {
            segtimeSet(zuDbData::minutesTimeText(stored));
        } else {
            SegTimeStore =
                editortimes::displayTime(zuDbMod::zuData().lengthNativeSeconds(editFile, 0, 0));
            segtimeSet(SegTimeStore);
        }
    } else {
        segtimeSet(editortimes::isNativeWord(SegTimeStore) ? QString() : SegTimeStore);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             segtime2DigitMask, segtime3DigitMask, segtimeNoMask, segtimeArrows, segmark, endSmall})
        w->setEnabled(!native);
}

void edit1::voiceOver_Action() {
    const bool native = segtime()->text().compare(TR::TRNative(), Qt::CaseInsensitive) == 0;
    if (voiceOver->isChecked()) {
        if (!native) segtimeSet(editortimes::kAuto);
        fadeOverride->setChecked(true);
        fadeOverride->setEnabled(false);
    } else {
        if (!native) segtimeSet(SegTimeStore);
        fadeOverride->setChecked(false);
        fadeOverride->setEnabled(true);
    }
}

void edit1::fadeOverride_Action() {
    tick(mVoiceOver);
    if (loading_) return;  // the load gives the caption of the loaded kind itself
    const QString caption =
        platform::HeldKeys::optionKey() ? backtimeText() : TR::TRSegueFade_Override();
    if (fadeOverride->text() != caption) fadeOverride->setText(caption);
}

bool edit1::backtimeCaption() const {
    return fadeOverride->text().compare(TR::TRSegueFade_Override(), Qt::CaseInsensitive) != 0;
}
