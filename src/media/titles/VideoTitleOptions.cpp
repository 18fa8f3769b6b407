// The options window: its controls, laid out at their places, and its two timers.
#include "media/titles/VideoTitleOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/SkinColor.h"
#include "controls/ZuImageWell.h"
#include "controls/ZuSlider.h"
#include "core/CatchAll.h"
#include "core/encodedecode_windowplacement.h"
#include "media/titles/VideoTitleControls.h"
#include "media/titles/VideoTitlesHost.h"
#include "tools/WindowEffects.h"

namespace {

// The small system font of the option controls.
void useSmallFont(QWidget& control) {
    // Works from the control's present font, so a second call would shrink it again: 10 points
    // become 8.5, then 7.225. The size must be in points, as pointSizeF() gives -1 for a font set
    // in pixels.
    QFont f = control.font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    control.setFont(f);
}

// With leftColumn the text keeps the system font and sits against its right edge, and align is
// ignored; otherwise the font is small and align decides.
QLabel* label(QWidget* parent, const QString& text, QRect r, bool leftColumn,
              Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    if (leftColumn) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        useSmallFont(*l);
        l->setAlignment(align | Qt::AlignVCenter);
    }
    return l;
}

ZuSlider* slider(QWidget* parent, const char* name, int x, int y, int low, int high, int value) {
    auto* s = new ZuSlider(parent);
    s->setObjectName(QLatin1String(name));
    s->setOrientation(Qt::Horizontal);
    s->setGeometry(x, y, 90, 23);
    // The range goes in before the value: a Qt slider holds its value within the current range,
    // which starts as 0 to 99, so the spin speed's 150 set first would be cut to 99.
    s->setRange(low, high);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTracking(true);
    s->setValue(value);
    return s;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, QRect r) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    useSmallFont(*b);
    return b;
}

QComboBox* popup(QWidget* parent, const char* name, const QStringList& items, QRect r) {
    auto* m = new QComboBox(parent);
    m->setObjectName(QLatin1String(name));
    useSmallFont(*m);
    m->addItems(items);
    m->setGeometry(r);
    if (!items.isEmpty()) m->setCurrentIndex(0);
    return m;
}

}  // namespace

// The order counts: build() makes the controls that the later steps reach through plain pointers,
// and loadSettings() puts the stored values in before bindHandlers() runs. The host is kept by
// reference and must outlive the window's use of it.
VideoTitleOptions::VideoTitleOptions(VideoTitlesHost& host, TitlePageViewFactory makeView,
                                     QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      host_(host),
      makeView_(std::move(makeView)) {
    setObjectName(QStringLiteral("VideoTitleOptions"));
    setWindowTitle(QStringLiteral("Overlay Options"));
    setFixedSize(600, 650);
    if (!QGuiApplication::screens().isEmpty()) encodedecode::MoveWindowCenter(*this, 0, false);
    build();
    loadSettings();
    bindHandlers();
    // The opening: the window's own colour, hidden, the page filled before anything can show
    // the overlay, then the switch as stored.
    QPalette own = palette();
    own.setColor(QPalette::Window, SkinColor::systemWindowBackground());
    setPalette(own);
    setAutoFillBackground(true);
    hide();
    ApplyChanges();
    if (storedOn(kOverlayOn)) OverlayOn->setChecked(true);
}

// The overlay is a window of its own, not given this one as parent, so it is deleted here. The
// body runs before the members are destroyed, so webView still exists then. The QPointer reads
// null if the overlay was never made or is already gone, and deleting null does nothing.
VideoTitleOptions::~VideoTitleOptions() {
    NowPlayingOverlayTimerFade.stop();
    NowPlayingOverlayTimerUpdate.stop();
    delete winOverlay.data();
}

// Called once, before the window is first shown, so the children appear with it and need no show()
// of their own. Each is a child of this window, directly or through a frame, and is deleted with
// it; the control pointers own nothing.
void VideoTitleOptions::build() {
    OverlayOn = checkBox(this, "OverlayOn", QStringLiteral("Enable Now Playing Overlay"),
                         QRect(140, 22, 440, 20));
    OverlayOn->setFont(font());  // the overlay's switch alone is in the system font
    label(this, QStringLiteral("Background:"), QRect(20, 108, 100, 20), true);
    auto* backFrame = new QLabel(this);
    backFrame->setObjectName(QStringLiteral("backWellFrame"));
    backFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    backFrame->setGeometry(140, 61, 440, 119);
    // A child of its frame, so its geometry counts from the frame's corner and starts at 0, 0; the
    // logo well is placed in window coordinates instead.
    backWell = new ZuImageWell(backFrame);
    backWell->setObjectName(QStringLiteral("backWell"));
    backWell->setGeometry(0, 0, 440, 119);
    buildLogoControls();
    buildTextControls();
    buildBandControls();
    htmlOrig = new QLineEdit(this);
    htmlOrig->setObjectName(QStringLiteral("htmlOrig"));
    htmlOrig->setGeometry(657, -2, 413, 651);
    htmlOrig->setText(videotitles::titlePageTemplate());
    htmlOrig->hide();
    // Set here but started by makeOverlay(). fadeTick() spends its first tick on resetting the
    // alpha, then adds 0.01 each time, so full opacity takes 100 further ticks of 20 ms, about 2 s
    // in all.
    NowPlayingOverlayTimerFade.setInterval(20);
    NowPlayingOverlayTimerUpdate.setInterval(3000);
    // Single-shot: it fires once, 1 s after its latest start(), since starting a running QTimer
    // begins its wait again.
    previewDelay_.setSingleShot(true);
    previewDelay_.setInterval(1000);
}

void VideoTitleOptions::buildLogoControls() {
    label(this, QStringLiteral("Logo Bug:"), QRect(20, 241, 100, 20), true);
    auto* bugFrame = new QLabel(this);
    bugFrame->setObjectName(QStringLiteral("bugWellFrame"));
    bugFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    bugFrame->setGeometry(140, 192, 126, 119);
    bugWell = new ZuImageWell(this);  // over its frame: clicks and drops reach the well
    bugWell->setObjectName(QStringLiteral("bugWell"));
    bugWell->setGeometry(140, 192, 126, 119);
    label(this, QStringLiteral("Size:"), QRect(286, 197, 39, 20), false, Qt::AlignRight);
    logoSize = slider(this, "logoSize", 338, 199, 1, 30, 15);
    label(this, QStringLiteral("Offset:"), QRect(286, 226, 39, 20), false, Qt::AlignRight);
    logoPosX = slider(this, "logoPosX", 338, 228, 0, 100, 5);
    label(this, QStringLiteral("X"), QRect(435, 226, 17, 20), false);
    logoPosY = slider(this, "logoPosY", 456, 228, 0, 100, 5);
    label(this, QStringLiteral("Y"), QRect(553, 226, 17, 20), false);
    label(this, QStringLiteral("Align:"), QRect(286, 255, 39, 20), false, Qt::AlignRight);
    // The index is the value, so the order must match TitlePageOptions::logoAlign: 0 right, 1
    // left. The text menu has left first.
    logoAlign = popup(this, "logoAlign", {QStringLiteral("Right"), QStringLiteral("Left")},
                      QRect(336, 255, 100, 20));
    label(this, QStringLiteral("Spin:"), QRect(286, 284, 39, 20), false, Qt::AlignRight);
    spinLogoX = checkBox(this, "spinLogoX", QStringLiteral("X"), QRect(336, 284, 35, 20));
    spinLogoY = checkBox(this, "spinLogoY", QStringLiteral("Y"), QRect(375, 284, 35, 20));
    spinLogoZ = checkBox(this, "spinLogoZ", QStringLiteral("Z"), QRect(413, 284, 35, 20));
    label(this, QStringLiteral("Speed"), QRect(457, 266, 88, 20), false, Qt::AlignHCenter);
    // The upper end is the shared constant, so the slider cannot leave the 0 to 300 that
    // TitlePageOptions::spinSpeed allows; 150 is the middle.
    spinLogoSpeed = slider(this, "spinLogoSpeed", 456, 286, 0, videotitles::kMaxSpinSpeed, 150);
}

void VideoTitleOptions::buildTextControls() {
    label(this, QStringLiteral("Text Color:"), QRect(20, 334, 100, 20), true);
    TextColorWell = new ColorWell(this);
    TextColorWell->setObjectName(QStringLiteral("TextColorWell"));
    TextColorWell->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    TextColorWell->setAlignment(Qt::AlignCenter);
    TextColorWell->setGeometry(140, 323, 126, 39);
    label(this, QStringLiteral("Typeface:"), QRect(20, 374, 100, 20), true);
    typefaceMenu = new TypefaceMenu(this);
    typefaceMenu->setObjectName(QStringLiteral("typefaceMenu"));
    typefaceMenu->setGeometry(140, 375, 227, 20);
    useSmallFont(*typefaceMenu);
    label(this, QStringLiteral("Size:"), QRect(20, 406, 100, 20), true);
    textSize = slider(this, "textSize", 140, 408, 5, 55, 30);
    textSizeLabel = label(this, QStringLiteral("30 point"), QRect(237, 406, 84, 20), false);
    label(this, QStringLiteral("Offset:"), QRect(20, 438, 100, 20), true);
    textPosX = slider(this, "textPosX", 140, 440, 0, 100, 5);
    label(this, QStringLiteral("X"), QRect(237, 438, 17, 20), false);
    textPosY = slider(this, "textPosY", 257, 440, 0, 100, 5);
    label(this, QStringLiteral("Y"), QRect(354, 438, 17, 20), false);
    label(this, QStringLiteral("Align:"), QRect(20, 470, 100, 20), true);
    textAlign = popup(this, "textAlign",
                      {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")},
                      QRect(140, 471, 227, 20));
}

void VideoTitleOptions::buildBandControls() {
    label(this, QStringLiteral("Duration:"), QRect(20, 502, 100, 20), true);
    duration = slider(this, "duration", 140, 504, 0, 20, 10);
    durationLabel = label(this, QStringLiteral("10 seconds"), QRect(237, 502, 89, 20), false);
    label(this, QStringLiteral("Animation:"), QRect(20, 534, 100, 20), true);
    // The order follows TitlePageOptions::animationStyle: 0 fade, 1 slide up, 2 slide left, 3
    // slide right, 4 spin. A new style belongs at the end, or the indexes already in use change
    // meaning.
    animationStyle = popup(
        this, "animationStyle",
        {QStringLiteral("Fade In-Out"), QStringLiteral("Slide Up"), QStringLiteral("Slide Left"),
         QStringLiteral("Slide Right"), QStringLiteral("Spin In-Out")},
        QRect(140, 535, 227, 20));
    label(this, QStringLiteral("Options:"), QRect(20, 566, 100, 20), true);
    includeAlbum =
        checkBox(this, "includeAlbum", QStringLiteral("Include Album"), QRect(140, 567, 172, 20));
    includeYear =
        checkBox(this, "includeYear", QStringLiteral("Include Year"), QRect(140, 589, 172, 20));
    // Never shown to the operator, yet kept and read like the other boxes.
    includeCoverArt = checkBox(this, "includeCoverArt", QStringLiteral("Include Cover Art"),
                               QRect(140, 611, 172, 20));
    // This keeps only the operator away: isChecked() and setChecked() work on a hidden, disabled
    // box just the same.
    includeCoverArt->hide();
    includeCoverArt->setEnabled(false);
    Apply = new QPushButton(QStringLiteral("Apply"), this);
    Apply->setObjectName(QStringLiteral("Apply"));
    Apply->setGeometry(408, 610, 80, 20);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(500, 610, 80, 20);
    // In a plain QWidget this gives the button its default look, and Return only while it has the
    // focus; keyPressEvent() handles the key for the rest of the window.
    OK->setDefault(true);
}

void VideoTitleOptions::keyPressEvent(QKeyEvent* event) {
    // OK is both the default and the cancel button.
    switch (event->key()) {
        // A key arrives here only when the focused control has ignored it. Key_Enter is the one on
        // the keypad.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            catchAll("VideoTitleOptions.OK.Action", [&] { OK_Action(); });
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// The close box applies the options and only hides the window.
void VideoTitleOptions::closeEvent(QCloseEvent* event) {
    // Refused before any work, so the window survives even if a step below fails; were
    // ApplyChanges() to throw, the fade would be skipped.
    event->ignore();
    catchAll("VideoTitleOptions.CancelClose", [&] {
        ApplyChanges();
        encodedecode::fadeMe(this, true);
    });
}

// The overlay is tested because it exists only after a first showing over video; it is hidden here
// and deleted later by the destructor.
void VideoTitleOptions::closeForQuit() {
    storeSliders();
    if (winOverlay) winOverlay->hide();
}
