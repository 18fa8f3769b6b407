// The deck's face: its controls in creation order (later ones lie above earlier ones), their
// settings, the events bound to the deck's handlers, and the five timers.
#include "decks/Controler.h"

#include <QFont>
#include <QWheelEvent>

#include "controls/WheelSteps.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/DeckLook.h"
#include "decks/DeckTrackBox.h"
#include "decks/DeckWaveLink.h"
#include "playback/AVEngine.h"

namespace {

// How long a player may take to load before a start that has not taken counts as failed.
constexpr int kStartCheckMs = 2000;

// Returns the control with its own type, so one expression can build, position and store it. The
// parent given to the constructor owns the control. NoFocus keeps a click on a button or knob from
// pulling the keyboard focus away from the track box, where the deck keys arrive.
template <class W>
W* place(W* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    control->setFocusPolicy(Qt::NoFocus);
    return control;
}

// The deck's icon buttons draw no caption (the tap button keeps its "Tap" unseen), so the
// icon fills the button: a caption line's room would shrink a 22-point icon to nothing.
decks::ZuButton* iconButton(QWidget* parent, int left, int top, int width, int height) {
    auto* b = place(new decks::ZuButton(parent), left, top, width, height);
    b->drawCaption = false;
    b->Font = QStringLiteral("System");
    return b;
}

// The deck's small push buttons: always drawn on the deck's light face, bold 9-point
// caption low in the button, light grey text (`onColour` while pressed).
ZuPushButton* pushButton(QWidget* parent, int left, int top, const QString& caption,
                         SkinColor::Color onColour) {
    auto* b = place(new ZuPushButton(parent), left, top, 38, 21);
    b->setCaption(caption);
    b->V1Override = true;
    b->setBold(true);
    b->setTextSize(9);
    b->CaptionPositionY = 14;
    b->setTextColor(0xB2B7C2);
    b->setTextColorOn(onColour);
    return b;
}

// Left 11 and width 258 are shared, so the title, artist and album lines end at the same x of 269
// and differ in top, height, weight and font.
ZuTextScroll* textLine(QWidget* parent, int top, int height, bool bold, const char* font) {
    auto* t = place(new ZuTextScroll(parent), 11, top, 258, height);
    t->bold = bold;
    t->textfont = QString::fromLatin1(font);
    return t;
}

// The fixed top of 89 puts the tempo and pitch readouts in one row: `bpm` covers x 171 to 211 and
// `pitchTB` x 228 to 273.
SkinColor::ZuLabelColor* readout(QWidget* parent, int left, int width, const QString& text) {
    auto* l = place(new SkinColor::ZuLabelColor(parent), left, 89, width, 16);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);  // opaque
    l->setTextColor(decklook::kText);
    l->setText(text);
    return l;
}

// Shows 0:00 until the clock first draws. The boxes of the two clock labels overlap between x 75
// and 86; `remain` is made later and lies on top there, and its right alignment keeps its text at
// the far end.
ZuMonoLabel* clockLabel(QWidget* parent, int left, int width, bool rightAlign) {
    auto* l = place(new ZuMonoLabel(parent), left, 90, width, 19);
    l->setText(QStringLiteral("0:00"));
    l->setTextSize(18);
    l->rightAlign = rightAlign;
    l->useGlobalColor = true;
    return l;
}

// Sets the period without starting the timer. It repeats once started unless the caller makes it
// single shot, and the owner deletes it.
QTimer* deckTimer(QObject* owner, int periodMs) {
    auto* t = new QTimer(owner);
    t->setInterval(periodMs);
    return t;
}

}  // namespace

// The order matters: every control pointer is null until buildControls has run, and both
// bindEvents and Open use those pointers unchecked.
Controler::Controler(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    buildControls();
    bindEvents();
    openTrackBox();
    startCheck_.setSingleShot(true);
    startCheck_.setInterval(kStartCheckMs);
    // Bound to `this` as context, so the connection ends with the deck. Starting this single-shot
    // timer again while it runs begins the two seconds afresh, so a newer start gets its full time
    // to load.
    connect(&startCheck_, &QTimer::timeout, this,
            [this] { catchAll("Controler.play_click", [this] { checkStart(); }); });
    // No interval is set here: whatever starts this timer must pass the rest of the throttle's
    // window, after which the held-back rate is sent.
    heldRateTimer_.setSingleShot(true);
    connect(&heldRateTimer_, &QTimer::timeout, this,
            [this] { catchAll("Controler.pitchBar_click2", [this] { sendHeldRate(); }); });
    // Comes after bindEvents, so a value change that the knobs signal while they are being set up
    // already reaches the deck's handlers.
    Open();
}

// `host_` is a borrowed pointer and is left alone. Controls and timers parented to the deck are
// deleted by the QWidget base, after the deck's own members have gone.
Controler::~Controler() = default;

// Asks whether the program's engine exists instead of fetching it, so the question itself cannot
// make it early. Code that may run during start-up checks this before using host() or player().
bool Controler::hasHost() const { return host_ || avengine::exists(); }

// A host given to setHost wins over the program's own until it is set back to null.
AVEngine& Controler::host() { return host_ ? *host_ : avengine::host(); }

// Looked up by `Channel` on each call and never kept, so a changed channel takes effect with the
// next call. `Channel` is 0 until start-up assigns it.
MyPlayer* Controler::player() { return host().player(Channel); }

// An index outside 0 to 4 gives nullptr, so callers can pass an unchecked number. The test for a
// negative index comes before the cast to an unsigned type, which would turn -1 into a huge index.
MemButts* Controler::mem(int index) const {
    return index >= 0 && index < int(mem_.size()) ? mem_[static_cast<std::size_t>(index)] : nullptr;
}

void Controler::buildControls() {
    // The track box fills the whole deck and is the parent of the controls below, not their
    // sibling: their coordinates are relative to it, and a press that misses them lands on it.
    selectionBox = new decks::DeckTrackBox(*this, this);
    selectionBox->setGeometry(0, 0, kWidth, kHeight);
    QWidget* face = selectionBox;

    trackAlbum = textLine(face, 38, 12, false, "SmallSystem");
    // Made before the two knobs, which overlap it: the scale spans x 228 to 273, the fine knob 226
    // to 250 and the main knob 251 to 275. Created later, it would cover them.
    pbars = place(new decks::DeckPitchScale(face), 228, 114, 45, 122);
    trackArtist = textLine(face, 22, 14, true, "System");
    trackTitle = textLine(face, 7, 14, true, "System");
    loopButt = pushButton(face, 6, 214, TR::TRLoopIn(), 0x000000);
    loopButt->setEnabled(false);
    pitchLock = iconButton(face, 167, 163, 22, 22);
    pitchup = iconButton(face, 198, 213, 15, 20);
    pitchdown = iconButton(face, 198, 192, 15, 20);
    matchbpm = iconButton(face, 198, 138, 15, 20);
    default_ = iconButton(face, 198, 166, 15, 20);
    bump = iconButton(face, 171, 213, 14, 19);
    dip = iconButton(face, 171, 194, 14, 19);
    cuebutt = iconButton(face, 11, 115, 32, 32);
    REW = iconButton(face, 11, 152, 32, 24);
    PauseButt = iconButton(face, 64, 115, 32, 32);
    Back = iconButton(face, 58, 157, 20, 16);
    Forward = iconButton(face, 82, 157, 20, 16);
    playbutt = iconButton(face, 116, 115, 32, 32);
    FF = iconButton(face, 116, 152, 32, 24);
    // The five memory buttons side by side, 21 pixels each and none over another; they are
    // made from the right, mem(0) last.
    for (int index = 4; index >= 0; --index) {
        // Index 0 lands at x 46 and index 4 at 46 + 84 = 130, ending at 151. Each button is stored
        // under its own index, so `mem_[0]` is the leftmost although it is made last.
        auto* m = place(new MemButts(index, face), 46 + 21 * index, 186, 21, 18);
        m->setEnabled(false);
        mem_[static_cast<std::size_t>(index)] = m;
    }
    memSet = pushButton(face, 6, 185, QStringLiteral("Mem"), 0xB2B7C2);
    pitchBar = place(new ZuKnob(face), 251, 113, 24, 124);
    pitchFineBar = place(new ZuKnob(face), 226, 113, 24, 124);
    bpm = readout(face, 171, 40, QStringLiteral("0.0"));
    bpm->setWordWrap(true);
    pitchTB = readout(face, 228, 45, QStringLiteral("0%"));
    // Each waveform owns a separate link object that refers back to this deck. `CurPos` and
    // `loopWave` are built alike; the `loopView` flag set in Open tells them apart.
    CurPos = place(new ZuWaveform(face, std::make_unique<DeckWaveLink>(*this)), 9, 55, 262, 30);
    // Overlaps the tempo readout, which ends at y 105 while this button begins at 93. Being made
    // later it lies on top, so a press on the lower 12 pixels of the readout goes to the tap
    // button.
    tap = iconButton(face, 167, 93, 48, 38);
    tap->setCaption(QStringLiteral("Tap"));
    tap->Bold = true;
    searchBPM = iconButton(face, 171, 138, 15, 20);
    searchBPM->Bold = true;
    searchBPM->setEnabled(false);
    loopWave = place(new ZuWaveform(face, std::make_unique<DeckWaveLink>(*this)), 47, 212, 103, 25);
    display = clockLabel(face, 10, 76, false);
    remain = clockLabel(face, 75, 75, true);

    studder = deckTimer(this, 150);
    ControlPitchTimer = deckTimer(this, 50);
    bumpHoldTimer = deckTimer(this, 100);
    dipHoldTimer = deckTimer(this, 100);
    BPMAutoSave = deckTimer(this, 3000);
    // One timeout for each start: starting it again within the 3 seconds postpones the save, so a
    // run of taps ends in a single one.
    BPMAutoSave->setSingleShot(true);
}

void Controler::bindEvents() {
    using decks::ZuButton;
    // Wraps a member function in catchAll, so that an exception does not escape into Qt's event
    // loop. Signal arguments and the handler's result are dropped, which lets bool handlers such
    // as matchbpm_MouseDown share it. `name` is kept as a bare pointer and must outlive the
    // connection; the string literals used here do.
    const auto on = [this](auto* sender, auto signal, const char* name, auto handler) {
        connect(sender, signal, this,
                [this, name, handler] { catchAll(name, [&] { (this->*handler)(); }); });
    };
    on(cuebutt, &ZuButton::MouseDown, "Controler.cuebutt.MouseDown", &Controler::cuebutt_MouseDown);
    on(PauseButt, &ZuButton::MouseDown, "Controler.PauseButt.MouseDown",
       &Controler::PauseButt_MouseDown);
    on(playbutt, &ZuButton::MouseDown, "Controler.playbutt.MouseDown",
       &Controler::playbutt_MouseDown);
    // The seek buttons have no report of their own: setPosition reports its failures.
    on(REW, &ZuButton::MouseDown, "Controler.REW.MouseDown", &Controler::REW_MouseDown);
    on(REW, &ZuButton::MouseDrag, "Controler.REW.MouseDrag", &Controler::REW_MouseDrag);
    on(REW, &ZuButton::Released, "Controler.REW.MouseUp", &Controler::REW_MouseUp);
    on(FF, &ZuButton::MouseDown, "Controler.FF.MouseDown", &Controler::FF_MouseDown);
    on(FF, &ZuButton::MouseDrag, "Controler.FF.MouseDrag", &Controler::FF_MouseDrag);
    on(FF, &ZuButton::Released, "Controler.FF.MouseUp", &Controler::FF_MouseUp);
    on(Back, &ZuButton::MouseDown, "Controler.Back.MouseDown", &Controler::Back_MouseDown);
    on(Back, &ZuButton::MouseDrag, "Controler.Back.MouseDrag", &Controler::Back_MouseDrag);
    on(Back, &ZuButton::Released, "Controler.Back.MouseUp", &Controler::Back_MouseUp);
    on(Forward, &ZuButton::MouseDown, "Controler.Forward.MouseDown", &Controler::Forward_MouseDown);
    on(Forward, &ZuButton::MouseDrag, "Controler.Forward.MouseDrag", &Controler::Forward_MouseDrag);
    on(Forward, &ZuButton::Released, "Controler.Forward.MouseUp", &Controler::Forward_MouseUp);
    on(matchbpm, &ZuButton::MouseDown, "Controler.matchbpm.MouseDown",
       &Controler::matchbpm_MouseDown);
    on(CurPos, &ZuWaveform::ValueChanged, "Controler.CurPos.ValueChanged",
       &Controler::CurPos_ValueChanged);
    on(display, &ZuMonoLabel::MouseDown, "Controler.display.MouseDown",
       &Controler::display_MouseDown);
    on(remain, &ZuMonoLabel::MouseDown, "Controler.remain.MouseDown", &Controler::remain_MouseDown);
    on(studder, &QTimer::timeout, "Controler.studder.Action", &Controler::studder_Action);
    on(pitchBar, &ZuKnob::ValueChanged, "Controler.pitchBar.ValueChanged",
       &Controler::pitchBar_ValueChanged);
    on(pitchFineBar, &ZuKnob::ValueChanged, "Controler.pitchFineBar.ValueChanged",
       &Controler::pitchFineBar_ValueChanged);

    // Connected by hand, as are the two knobs' wheels below, because `on` passes no arguments and
    // these handlers need the pointer position and the wheel steps.
    connect(CurPos, &ZuWaveform::MouseWheel, this, [this](int x, int y, int dx, int dy) {
        catchAll("Controler.CurPos.MouseWheel", [&] { CurPos_MouseWheel(x, y, dx, dy); });
    });
    connect(pitchBar, &ZuKnob::MouseWheel, this, [this](int x, int y, int dx, int dy) {
        catchAll("Controler.pitchBar.MouseWheel", [&] { pitchBar_MouseWheel(x, y, dx, dy); });
    });
    connect(pitchFineBar, &ZuKnob::MouseWheel, this, [this](int x, int y, int dx, int dy) {
        catchAll("Controler.pitchFineBar.MouseWheel",
                 [&] { pitchFineBar_MouseWheel(x, y, dx, dy); });
    });
    // The pitch buttons, bends, tap, loop and memory controls have no connection above; they
    // depend on this call.
    bindTempoEvents();
}

// The controls' Open handlers: icons, the knobs' ranges and the loop view.
void Controler::Open() {
    // Icons and knobs are opened under three separate guards, so a failure in one does not keep
    // the others from being set up. Within this block an exception skips the remaining lines,
    // `loopView` included.
    catchAll("Controler.Open", [this] {
        pitchLock->setPdf(QStringLiteral("iPitchLock"));
        pitchup->setPdf(QStringLiteral("iPitchUp"));
        pitchdown->setPdf(QStringLiteral("iPitchDown"));
        matchbpm->setPdf(QStringLiteral("iMatch"));
        default_->setPdf(QStringLiteral("iPitchZero"));
        bump->setPdf(QStringLiteral("iPitchBump"));
        dip->setPdf(QStringLiteral("iPitchDip"));
        cuebutt->setPdf(QStringLiteral("iStop"));
        REW->setPdf(QStringLiteral("iRewind"));
        PauseButt->setPdf(QStringLiteral("iPause"));
        Back->setPdf(QStringLiteral("iStepBack"));
        Forward->setPdf(QStringLiteral("iStepForward"));
        playbutt->setPdf(QStringLiteral("iPlay"));
        FF->setPdf(QStringLiteral("iFastForward"));
        tap->setPdf(QStringLiteral("iTap"));
        searchBPM->setPdf(QStringLiteral("iSearch"));
        loopWave->loopView = true;
    });
    catchAll("Controler.pitchBar.Open", [this] { pitchBar_Open(); });
    catchAll("Controler.pitchFineBar.Open", [this] { pitchFineBar_Open(); });
}

void Controler::wheelEvent(QWheelEvent* event) {
    const QPoint steps = wheelsteps::steps(*event);
    // The event's position is relative to the deck and fractional; toPoint rounds it to whole
    // pixels, so 12.6 becomes 13.
    const QPoint at = event->position().toPoint();
    const bool taken = catchAll("Controler.MouseWheel", [&] {
        return Event_MouseWheel(at.x(), at.y(), steps.x(), steps.y());
    });
    // The handler's answer decides who gets the wheel: an event left unaccepted is passed on by Qt
    // to the parent widget.
    event->setAccepted(taken);
}
