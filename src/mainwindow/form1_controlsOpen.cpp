// The Open handlers of the main window's controls, run once the three batches are made: the
// buttons' and faders' icons, the faders' ranges, the meters taken out of the top strip, the
// labels' theme colour and the two panes' view names.
#include <utility>

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "mainwindow/events/Form1BreakTriggers.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1SavePlaylist.h"
#include "mainwindow/preferences/Form1Preferences.h"

namespace {

// A meter leaves the top strip for the window itself, at the same window position, so that
// the strip's changes of height never move it.
void toWindow(Zuvu* meter, QWidget* frame) {
    const QRect placed(meter->mapTo(frame, QPoint(0, 0)), meter->size());
    const bool shown = !meter->isHidden();
    meter->setParent(frame);
    meter->setGeometry(placed);
    meter->setVisible(shown);
}

}  // namespace

void form1::openControls() {
    toWindow(vuMeter_, frame_);
    toWindow(vuMeterNext_, frame_);

    const std::pair<ZuButtonMod::ZuButton*, const char*> icons[] = {
        {autoseg_, "iAutoSeg"},
        {mixerButt_, "iMixer"},
        {randomButt_, "iRandom"},
        {loadlist_, "iPlaylists"},
        {save_, "iNew"},
        {clearpl_, "iClear"},
        {playthru_, "iMic"},
        {looppl_, "iLoop"},
        {jumpto_, "iSkipTo"},
        {PL_rew_, "iCuePosition"},
        {Segway_, "iSegue"},
        {segandset_, "iSegSet"},
        {play_, "iStopPlaylist"},
        {Logbutt_, "iHistory"},
        {eventsToggle_, "iEvents"},
        {avViewButt_, "iAmbient"},
        {insertBreakButt_, "iBreak"},
        {settings_, "iSettings"},
        {Note_, "iNote"},
        {previewbutt_, "iPreview"},
        {edit_, "iEdit"},
        {hotkeysbutt_, "iHotKeys"},
        {addsong_, "iAddCategory"},
        {browseCategories_, "iCategories"},
        {pmovestop_, "iStop"},
        {pmoveback_, "iRewind"},
        {pmovefoward_, "iFastForward"},
        {pplayend_, "iPlayEnd"},
        {rulesToggle_, "iRules"},
        {addnext_, "iAddNext"},
        {addall_, "iAddAll"},
        {Requests2_, "iRequests"},
        {PreviewBPMTap_, "iTap"},
    };
    for (const auto& [button, icon] : icons) button->pdf = QString::fromLatin1(icon);
    // The small segue button is faded in and out by the pointer over the segue button.
    segandset_->stealth = true;

    volControl_->pdf = QStringLiteral("iStop");
    volControl_->reverse = true;
    volControl_->setMaximum(300);
    volControl_->setMinimum(0);
    volControl_->hasBorder = true;
    volControl_->drawGainMeter = true;
    connect(volControl_, &ZuKnob::ValueChanged, this, [this] { volControl_ValueChanged(); });
    // The Mixer button: the command sets the button's value.
    connect(mixerButt_, &ZuButtonMod::ZuButton::MouseUp, this, [this] { mixer_click(); });
    previewVol_->pdf = QStringLiteral("iStop");
    previewVol_->hasBorder = true;
    previewVol_->drawGainMeter = true;
    pCurrentPos_->pdf = QStringLiteral("iKnob");

    cPlaylist_->kselIndex = 2;
    cPlaylist_->setViewName(TR::TRPlaylist());
    cLibrary_->kselIndex = 1;
    cLibrary_->setViewName(TR::TRLibrary());
    Note_Open();  // the note command

    for (SkinColor::ZuLabelColor* label : {defsegLabel1_, defsegLabel2_, pcurrenttime_, ptext_,
                                           previewVolLabel_, VolLabel_, previewBPM_})
        label->Open();

    looppl_Open();
    rules_Open();
    // Break triggers: the fail-safe timer, the port-trigger checks and the joystick.
    triggers::openBreakTriggers(*this);
    connect(mainLoopTimer2_, &Timer::Action, this, [this] { mainLoopTimer2_Action(); });
    connect(CueNextDelay_, &Timer::Action, this, [this] { CueNextDelay_Action(); });
    connect(BufferStreamTimer_, &Timer::Action, this, [this] { BufferStreamTimer_Action(); });

    // Playlist files: the Save button opens the Save Playlist window.
    connectSavePlaylistButton(*this);

    // Preferences: the settings button opens the preferences window.
    connectPreferencesButton(*this);
}
