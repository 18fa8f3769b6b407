// The second and third batches of the main window's controls: the rest of the button columns,
// the two panes with the arrows between them, the preview strip, the logo, the dB-segue meter,
// the album-art views, the compact deck and the window's timers.
#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuCheckBox.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZualbumArt.h"
#include "controls/ZudBSegMeter.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/compactdeck/FormCompactDeckHost.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_controls.h"

using form1Controls::interfaceFont;
namespace lock = form1Controls::lock;

namespace {

using SkinColor::ZuLabelColor;
using ZuButtonMod::ZuButton;

// A button with a bold small caption.
ZuButton* captioned(ZuButton* button, const QString& caption, bool captionOnLeft) {
    // Returns the pointer it was given, so a make call can be wrapped and stored in one
    // expression. The icon is not set here: openControls assigns pdf later.
    button->setCaption(caption);
    button->captionOnLeft = captionOnLeft;
    button->Bold = true;
    return button;
}

// The small buttons of the preview strip: icon only, regular font.
ZuButton* previewButton(ZuButton* button) {
    button->drawCaption = false;
    button->Bold = false;
    button->Font = QStringLiteral("System");
    return button;
}

// Sets up a text label in place and hands the same pointer back, as captioned does. Callers pass
// the horizontal alignment alone, because vertical centring is added here.
ZuLabelColor* readout(ZuLabelColor* label, const QString& text, const QString& font, int points,
                      Qt::Alignment alignment, bool multiline) {
    label->setText(text);
    label->setFont(interfaceFont(font, points, false));
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Of the readouts made below, previewBPM_ alone asks for wrapping.
    label->setWordWrap(multiline);
    label->setAutoFillBackground(true);
    return label;
}

// Puts a fader into its starting state. The range goes in before the value, so the zero set at the
// end is judged against the new limits, and both callers use ranges that contain zero.
void knob(ZuKnob* fader, int minimum, int maximum, bool reverse, bool drawCaption) {
    fader->setRange(minimum, maximum);
    fader->reverse = reverse;
    fader->showProgress = true;
    fader->drawCaption = drawCaption;
    fader->setCaption(QString());
    fader->updateValue(0, false);  // the designer's value: no change event
}

}  // namespace

// Builds the second batch as children of MasterLibPlayCanvas_, which must therefore exist before
// this runs. openControls later uses these pointers without null checks, so a control dropped here
// must also leave its icon table, its label list and its connections.
void form1::_CreateControls1() {
    Canvas* const canvas = MasterLibPlayCanvas_;
    addsong_ = captioned(make<ZuButton>(canvas, "addsong", 1, 350, 90, 30, lock::LT),
                         TR::TRImport(), true);
    browseCategories_ =
        captioned(make<ZuButton>(canvas, "browseCategories", 1, 112, 90, 30, lock::LT),
                  TR::TRCategory(), true);
    previewVol_ = make<ZuKnob>(canvas, "previewVol", 41, 426, 16, 67, lock::LB, false);
    // These limits also bound the cue level: copyPreferencesIntoWindow puts the stored preview
    // volume into this knob and reads the knob's value back into mastercuevol.
    knob(previewVol_, 0, 511, true, true);
    pmovestop_ = previewButton(make<ZuButton>(canvas, "pmovestop", 101, 518, 21, 16, lock::LB));
    pmoveback_ = previewButton(make<ZuButton>(canvas, "pmoveback", 124, 516, 25, 21, lock::LB));
    pmovefoward_ = previewButton(make<ZuButton>(canvas, "pmovefoward", 150, 516, 25, 21, lock::LB));
    pplayend_ = previewButton(make<ZuButton>(canvas, "pplayend", 176, 518, 21, 16, lock::LB));
    pCurrentPos_ = make<ZuKnob>(canvas, "pCurrentPos", 101, 538, 98, 16, lock::LB, false);
    // With both limits at 0 the fader has no travel until another range is set. It lies just under
    // the four transport buttons: they end at y 516 + 21 = 537, and it starts at 538.
    knob(pCurrentPos_, 0, 0, false, false);
    pcurrenttime_ =
        readout(make<ZuLabelColor>(canvas, "pcurrenttime", 37, 516, 64, 22, lock::LB),
                QStringLiteral("0:00"), QStringLiteral("System"), 19, Qt::AlignLeft, false);
    previewLock_ = make<ZuCheckBox>(canvas, "previewLock", 38, 539, 50, 15, lock::LB, false);
    previewLock_->setCaption(QStringLiteral("Lock"));
    previewLock_->Font = QStringLiteral("SmallSystem");
    previewLock_->Bold = true;
    ptext_ =
        readout(make<ZuLabelColor>(canvas, "ptext", 38, 556, 237, 14, lock::LB),
                QStringLiteral("Preview:"), QStringLiteral("SmallSystem"), 0, Qt::AlignLeft, false);
    // This area (x 26 to 190, y 522 to 564) overlaps several preview controls. Qt stacks later
    // siblings above earlier ones, so the order of creation decides which is on top where both are
    // shown.
    Logo_ = make<Canvas>(canvas, "Logo", 26, 522, 164, 42, lock::LB);
    rulesToggle_ = captioned(make<ZuButton>(canvas, "rulesToggle", 709, 180, 90, 30, lock::TR),
                             TR::TRRules(), false);
    previewVolLabel_ =
        readout(make<ZuLabelColor>(canvas, "previewVolLabel", 24, 498, 51, 14, lock::B, false),
                TR::TRCue(), QStringLiteral("System"), 9, Qt::AlignHCenter, false);
    VolLabel_ = readout(make<ZuLabelColor>(canvas, "VolLabel", 728, 498, 50, 14, lock::RB),
                        TR::TRMain(), QStringLiteral("System"), 9, Qt::AlignHCenter, false);
    // The two arrow buttons stand in the gap between the panes: the library ends at x 101 + 255 =
    // 356, and the playlist starts at 417.
    addnext_ = captioned(make<ZuButton>(canvas, "addnext", 373, 125, 23, 38, lock::None), QString(),
                         false);
    addall_ =
        captioned(make<ZuButton>(canvas, "addall", 373, 194, 23, 38, lock::None), QString(), false);
    dBSeg_ = make<ZudBSegMeter>(canvas, "dBSeg", 6, 425, 21, 149, lock::LB, false);
    cPlaylist_ = make<cPlaylistControl>(canvas, "cPlaylist", 417, 98, 255, 403, lock::LTB);
    cLibrary_ = make<cPlaylistControl>(canvas, "cLibrary", 101, 98, 255, 403, lock::LTB);
    Requests2_ = captioned(make<ZuButton>(canvas, "Requests2", 1, 214, 90, 30, lock::LT),
                           TR::TRRequests(), true);
    PreviewBPMTap_ = make<ZuButton>(canvas, "PreviewBPMTap", 208, 516, 48, 38, lock::LB, false);
    PreviewBPMTap_->setCaption(QStringLiteral("Tap"));
    PreviewBPMTap_->drawCaption = false;
    PreviewBPMTap_->Bold = true;
    PreviewBPMTap_->Font = QStringLiteral("System");
    // Made after PreviewBPMTap_ because it lies over the top of that button: x 212 to 252 falls
    // inside the button's 208 to 256. Creating it first would put the button above the number.
    previewBPM_ =
        readout(make<ZuLabelColor>(canvas, "previewBPM", 212, 515, 40, 16, lock::LB, false),
                QStringLiteral("0.0"), QStringLiteral("System"), 0, Qt::AlignHCenter, true);

    jumpSearchTimer_ = makeTimer("jumpSearchTimer", 250, Timer::Off);
    // Created in the repeating mode, unlike its neighbours here. Its handler is connected later,
    // in openControls.
    CueNextDelay_ = makeTimer("CueNextDelay", 100, Timer::Multiple);
    KeepHDSpinning_ = makeTimer("KeepHDSpinning", 30000, Timer::Off);
    RulesCheck_ = makeTimer("RulesCheck", 6000, Timer::Off);
    // Stays off during the opening. startMainLoop switches it to Timer::Multiple in step 1313, and
    // from then on it ticks every 35 ms.
    mainLoopTimer2_ = makeTimer("mainLoopTimer2", 35, Timer::Off);
    // 305000 ms is 5 minutes and 5 seconds.
    SerialBreakFailSafe_ = makeTimer("SerialBreakFailSafe", 305000, Timer::Off);
}

// Builds the third batch, with no parent named for its widgets. It must run before openControls,
// which connects BufferStreamTimer_.
void form1::_CreateControls2() {
    // Starts wholly left of the origin: its right edge is at -45 + 15 = -30.
    AlbumArtNext_ = make<ZualbumArt>(nullptr, "AlbumArtNext", -45, -8, 15, 15, lock::LT);
    DropImportTimer_ = makeTimer("DropImportTimer", 200, Timer::Off);
    mydeltimer_ = makeTimer("mydeltimer", 100, Timer::Off);
    BufferStreamTimer_ = makeTimer("BufferStreamTimer", 1000, Timer::Off);
    AutoSyncTimer_ = makeTimer("AutoSyncTimer", 15000, Timer::Multiple);
    DeckMini_ = make<cControllerMini>(nullptr, "DeckMini", 101, 14, 600, 50, lock::LTR);
    // The window's instance takes the focus by the Tab key and from its click handler
    // (DeckMiniMouseClick), not ahead of that handler: a right click's menu must see what
    // previewed before the focus made the playing track the selection.
    DeckMini_->setFocusPolicy(Qt::TabFocus);
    // deckMiniHost keeps ownership and the deck receives a bare pointer, so the host must not be
    // reset or replaced while the deck can still call it.
    deckMiniHost = std::make_unique<FormCompactDeckHost>(*this);
    DeckMini_->setHost(deckMiniHost.get());
    previewBPMSave_ = makeTimer("previewBPMSave", 3000, Timer::Off);
    AlbumArt_ = make<ZualbumArt>(nullptr, "AlbumArt", -45, -31, 15, 15, lock::LT);
    // The views slide in while the mixer is shown; the next track's from the right.
    AlbumArtNext_->nextTrackView = true;
    // Both views must exist by now, since the loop dereferences them. The callback looks up
    // mixerButt_ at each call rather than now, so it answers false while there is no mixer button
    // and follows the button's value afterwards.
    for (ZualbumArt* art : {AlbumArt_, AlbumArtNext_})
        art->mixerShown = [this] { return mixerButt_ && mixerButt_->value(); };
}
