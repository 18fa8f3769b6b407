// The first batch of the main window's controls: the top strip with its meters and the
// default-segue display, the main canvas, the two button columns, the transport row and the
// master fader.
#include <QFontInfo>
#include <QFontMetrics>

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/Zuvu.h"
#include "core/TR.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_controls.h"

using form1Controls::interfaceFont;
namespace lock = form1Controls::lock;

namespace {

using ZuButtonMod::ZuButton;

// The label's font made smaller, a pixel at a time, until its lines, wrapped as it wraps
// them, lie whole inside it: the desktop's face at 8 points needs more than the 23 pixels
// the box gives two lines (the second line's descenders were cut).
void fitLinesToBox(QLabel* label) {
    QFont font = label->font();
    const int flags = int(label->alignment()) | Qt::TextWordWrap;
    const QRect room = label->contentsRect();
    for (int pixels = QFontInfo(font).pixelSize(); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (room.contains(QFontMetrics(font).boundingRect(room, flags, label->text()))) break;
    }
    label->setFont(font);
}

// The two lines of the default-segue display: 8 points, centred, several lines.
void setStatusLine(SkinColor::ZuLabelColor* label, const QString& text) {
    label->setFont(interfaceFont(QStringLiteral("System"), 8, false));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    // The texts part their lines with a carriage return.
    label->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    fitLinesToBox(label);
}

// A button of the two columns: bold small caption, beside its icon on the column's outer side.
ZuButton* columnButton(ZuButton* button, const QString& caption, bool captionOnLeft) {
    button->setCaption(caption);
    button->captionOnLeft = captionOnLeft;
    button->Bold = true;
    return button;
}

// A transport button that shows its icon only.
ZuButton* iconOnly(ZuButton* button) {
    button->setCaption(QString());
    button->drawCaption = false;
    button->Bold = true;
    return button;
}

}  // namespace

void form1::_CreateControls0() {
    MasterCurrentSongCanvas_ =
        make<ZuDivider>(nullptr, "MasterCurrentSongCanvas", 0, 0, 800, 75, lock::LTR);
    vuMeter_ = make<Zuvu>(MasterCurrentSongCanvas_, "vuMeter", 21, 12, 40, 52, lock::LT);
    vuMeterNext_ =
        make<Zuvu>(MasterCurrentSongCanvas_, "vuMeterNext", 727, 12, 50, 52, lock::TR, false);
    // The meters scale the levels by the gain this window applies to the player they show;
    // the second one is the next deck's (its automatic gain).
    vuMeterNext_->meterIndex = 1;
    for (Zuvu* meter : {vuMeter_, vuMeterNext_})
        meter->gainSource = [this](std::int64_t channel, int index) {
            const auto at = [](const auto& values, std::int64_t i) {
                return i >= 0 && i < std::int64_t(values.size()) ? values[std::size_t(i)] : 0;
            };
            vumeter::GainInputs in;
            in.mastervol = mastervol;
            in.masterLimit = masterLimit;
            in.outvol = at(outvol, channel);
            in.outvolset = at(outvolset, channel);
            in.autoGainLev = at(autoGainLev, index);
            return in;
        };
    defseg_ = make<Canvas>(MasterCurrentSongCanvas_, "defseg", 722, 14, 65, 50, lock::TR);
    defsegLabel1_ =
        make<SkinColor::ZuLabelColor>(defseg_, "defsegLabel1", 723, 15, 63, 23, lock::LT);
    setStatusLine(defsegLabel1_, TR::TRNoCustomSegueSet());
    defsegLabel2_ =
        make<SkinColor::ZuLabelColor>(defseg_, "defsegLabel2", 730, 39, 50, 23, lock::LT);
    setStatusLine(defsegLabel2_, TR::TRAutoSegTrimOn());
    MasterLibPlayCanvas_ =
        make<Canvas>(nullptr, "MasterLibPlayCanvas", 0, 70, 800, 510, lock::LTRB);

    Canvas* const canvas = MasterLibPlayCanvas_;
    autoseg_ = columnButton(make<ZuButton>(canvas, "autoseg", 709, 112, 90, 30, lock::TR),
                            TR::TRAutoSeg(), false);
    mixerButt_ = columnButton(make<ZuButton>(canvas, "mixerButt", 709, 214, 90, 30, lock::TR),
                              TR::TRMixer(), false);
    randomButt_ = columnButton(make<ZuButton>(canvas, "randomButt", 709, 350, 90, 30, lock::TR),
                               TR::TRRandom(), false);
    loadlist_ = columnButton(make<ZuButton>(canvas, "loadlist", 1, 146, 90, 30, lock::LT),
                             TR::TRPlaylists(), true);
    save_ = columnButton(make<ZuButton>(canvas, "save", 709, 282, 90, 30, lock::TR), TR::TRSave(),
                         false);
    clearpl_ = columnButton(make<ZuButton>(canvas, "clearpl", 709, 316, 90, 30, lock::TR),
                            TR::TRClear(), false);
    playthru_ = columnButton(make<ZuButton>(canvas, "playthru", 732, 521, 42, 50, lock::RB),
                             TR::TRMic(), false);
    looppl_ = columnButton(make<ZuButton>(canvas, "looppl", 641, 521, 42, 50, lock::RB),
                           TR::TRLoop(), false);
    jumpto_ = columnButton(make<ZuButton>(canvas, "jumpto", 594, 521, 42, 50, lock::RB),
                           TR::TRSkip(), false);
    PL_rew_ = columnButton(make<ZuButton>(canvas, "PL_rew", 523, 521, 65, 50, lock::RB),
                           TR::TRCuePosition(), false);
    Segway_ = iconOnly(make<ZuButton>(canvas, "Segway", 408, 519, 53, 53, lock::LB));
    segandset_ = iconOnly(make<ZuButton>(canvas, "segandset", 471, 529, 33, 33, lock::LB));
    segandset_->Bold = false;
    segandset_->Font = QStringLiteral("System");
    segandset_->setToolTip(QStringLiteral("Segue and set new end time."));
    // Enabled from the start: its press starts a stopped playlist and stops a running one.
    play_ = iconOnly(make<ZuButton>(canvas, "play", 338, 519, 53, 53, lock::LB));
    Logbutt_ = columnButton(make<ZuButton>(canvas, "Logbutt", 709, 248, 90, 30, lock::TR),
                            TR::TRLog(), false);

    volControl_ = make<ZuKnob>(canvas, "volControl", 745, 426, 16, 67, lock::RB);
    volControl_->setCaption(QString());
    volControl_->Bold = false;
    volControl_->Font = QStringLiteral("System");
    volControl_->drawCaption = true;
    volControl_->showProgress = true;

    eventsToggle_ = columnButton(make<ZuButton>(canvas, "eventsToggle", 709, 146, 90, 30, lock::TR),
                                 TR::TREvents(), false);
    avViewButt_ = columnButton(make<ZuButton>(canvas, "avViewButt", 709, 384, 90, 30, lock::TR),
                               TR::TRAmbient(), false);
    insertBreakButt_ =
        columnButton(make<ZuButton>(canvas, "insertBreakButt", 688, 521, 42, 50, lock::RB),
                     TR::TRBreak(), false);
    settings_ = columnButton(make<ZuButton>(canvas, "settings", 1, 384, 90, 30, lock::LT),
                             TR::TRSettings(), true);
    Note_ =
        columnButton(make<ZuButton>(canvas, "Note", 1, 248, 90, 30, lock::LT), TR::TRNote(), true);
    previewbutt_ = columnButton(make<ZuButton>(canvas, "previewbutt", 1, 282, 90, 30, lock::LT),
                                TR::TRPreview(), true);
    edit_ =
        columnButton(make<ZuButton>(canvas, "edit", 1, 316, 90, 30, lock::LT), TR::TREdit(), true);
    hotkeysbutt_ = columnButton(make<ZuButton>(canvas, "hotkeysbutt", 1, 180, 90, 30, lock::LT),
                                TR::TRHotKeys(), true);
}
