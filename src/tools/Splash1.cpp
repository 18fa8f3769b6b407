/*
 * Draws and runs the splash window, which starts the main window from a timer and later acts as
 * the About box. Nearly all input handlers ask encodedecode::startingup() first: during start-up
 * they keep the window up, afterwards they fade it out or follow the link. Progress calls change a
 * label and then let events run so that the new text gets drawn. Hiding goes through
 * encodedecode::fadeMe, and the single instance stays alive for the next show.
 */
#include "tools/Splash1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <cmath>

#include "controls/CancelKeys.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "core/encodedecode_desktop.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "tools/AppEvents.h"
#include "tools/MainWindowShell.h"
#include "tools/ShellCommands.h"
#include "tools/WindowEffects.h"

namespace {

Splash1* theSplash = nullptr;

const QColor kBackground(0x17, 0x17, 0x17);
const QColor kText(0xC8, 0xC8, 0xC8);
const QColor kFooter(0x2C, 0x2C, 0x2C);
constexpr SkinColor::Color kButtonText = 0xB2B7C2;
// The launch timer's period; the main window is asked for no sooner than this after the splash is
// constructed.
constexpr int kLaunchPeriodMs = 500;
// Sizes are in pixels: the design's points are logical pixels.
constexpr int kSmallSystemFont = 11;

// Also false before the application object exists, so no events are pumped that early.
bool onMainThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The splash picture (our own artwork, drawn once): a dark field, the program's name and a
// stylised sound wave.
const QPixmap& p69() {
    // Painted on the first call and kept. A QPixmap needs the GUI application, so p69() must not
    // be called before that exists.
    static const QPixmap picture = [] {
        QPixmap pixmap(540, 300);
        pixmap.fill(kBackground);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient glow(0, 0, 540, 300);
        glow.setColorAt(0, QColor(0x22, 0x2A, 0x3C));
        glow.setColorAt(1, kBackground);
        p.fillRect(pixmap.rect(), glow);
        QPainterPath wave;
        wave.moveTo(30, 120);
        for (int x = 30; x <= 220; x += 2) {
            const double phase = (x - 30) / 190.0;
            // The first sine is an envelope that brings the wave to about zero at both ends, the
            // second is the ripple. At x = 125 the phase is 0.5 and the envelope 1, so the height
            // is 50 * sin(26.25), about 45 pixels above the base line at 120.
            const double height = 50.0 * std::sin(phase * 3.14159) * std::sin(x * 0.21);
            wave.lineTo(x, 120 - height);
        }
        p.setPen(QPen(QColor(0x4F, 0x9D, 0xE0), 2.0));
        p.drawPath(wave);
        QFont title = p.font();
        title.setPixelSize(40);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(0xE8, 0xE8, 0xE8));
        p.drawText(QRect(246, 50, 280, 56), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Kelvara"));
        return pixmap;
    }();
    return picture;
}

// The background canvas: the picture scaled over it, nothing else; clicks pass to the window.
class SplashBackground final : public QWidget {
  public:
    explicit SplashBackground(QWidget* parent) : QWidget(parent) {
        // Qt applies this to the child widgets too, so the labels placed on the background let
        // clicks through as well.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // paintEvent covers the whole rectangle, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(rect(), p69(), p69().rect());
    }
};

QLabel* makeLabel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment, int pixelSize,
                  bool bold) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    QFont font = label->font();
    // A size of 0 asks for the small system font's 11 pixels.
    font.setPixelSize(pixelSize > 0 ? pixelSize : kSmallSystemFont);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kText);
    label->setPalette(palette);
    return label;
}

ZuPushButton* makeFooterButton(QWidget* footer, const QString& caption, int windowLeft) {
    auto* button = new ZuPushButton(caption, footer);
    // The vertical place is given in window coordinates: 268 less the footer's top at 260 puts the
    // button 8 pixels down inside the footer. The footer starts at the window's left edge, so
    // windowLeft needs no conversion.
    button->setGeometry(windowLeft, 268 - 260, 131, 22);
    button->setFocusPolicy(Qt::NoFocus);
    button->setBold(true);
    button->setTextSize(11);
    button->setTextColor(kButtonText);
    button->setTextColorOn(kButtonText);
    // The program runs as on a system of 10.14 or later, where neither button shows the
    // default-button look.
    button->setDefault(false);
    return button;
}

}  // namespace

Splash1& Splash1::instance() {
    if (!theSplash) theSplash = new Splash1;  // lives for the run
    return *theSplash;
}

Splash1* Splash1::existing() { return theSplash; }

QString Splash1::productDomain() { return QStringLiteral("kelvara.org"); }

Splash1::Splash1()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    // A title of two blanks, at launch and as the About box alike.
    setWindowTitle(QStringLiteral("  "));
    setFixedSize(540, 300);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    createControls();
    // Without a screen the window keeps its default place.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    launchTimer_.setInterval(kLaunchPeriodMs);
    connect(&launchTimer_, &QTimer::timeout, this,
            [this] { catchAll("Splash1.launchTimer.Action", [this] { launchTimerAction(); }); });
    // Constructing the splash is what sets the launch going. The first tick needs a running event
    // loop, and launchTimerAction() stops the timer because it repeats.
    launchTimer_.start();
    // The About box in front: File > Close Window fades it out.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        return catchAll(
            "Splash1.FileCloseWindow", [this] { return FileCloseWindow(); }, false);
    });
}

// Children of the window are stacked in the order of creation, so the background comes first and
// the footer and the task line lie above it.
void Splash1::createControls() {
    background_ = new SplashBackground(this);
    background_->setGeometry(0, 0, 540, 300);
    feedback_ = makeLabel(background_, QRect(45, 219, 150, 13), Qt::AlignHCenter, 0, false);
    vers_ = makeLabel(background_, QRect(246, 107, 274, 32), Qt::AlignLeft | Qt::AlignTop, 0, true);
    vers_->setWordWrap(true);
    thanksto_ = makeLabel(background_, QRect(246, 139, 275, 13), Qt::AlignLeft, 9, false);
    thanksto_->setText(QStringLiteral("Radio automation for Linux"));

    footer_ = new QWidget(this);
    footer_->setGeometry(0, 260, 540, 40);
    footer_->setAutoFillBackground(true);
    QPalette footerPalette = footer_->palette();
    footerPalette.setColor(QPalette::Window, kFooter);
    footer_->setPalette(footerPalette);
    footer_->hide();
    // Beside the other button the guide's caption drops the product's name.
    QString guideCaption = TR::TRKelvaraManual();
    const int name = guideCaption.indexOf(QStringLiteral("Kelvara "));
    // Eight characters are the name and its blank; a caption without them is left whole.
    if (name >= 0) guideCaption.remove(name, 8);
    guide_ = makeFooterButton(footer_, guideCaption, 255);
    updates_ = makeFooterButton(footer_, QStringLiteral("Check For Updates"), 112);
    connect(guide_, &ZuPushButton::MouseUp, this, [] {
        catchAll("Splash1.Guide.MouseUp", [] { Seam<ShellCommands>::get().ViewPDFManual(); });
    });
    connect(updates_, &ZuPushButton::MouseUp, this, [] {
        catchAll("Splash1.Updates.MouseUp", [] { Seam<ShellCommands>::get().CheckForUpdates(); });
    });

    // A child of the window, not of the background, whose mouse transparency would keep the link
    // from seeing the pointer.
    boottext_ = makeLabel(this, QRect(45, 204, 150, 13), Qt::AlignHCenter, 0, false);
    boottext_->setText(TR::TRLaunching_ell());
    boottext_->setMouseTracking(true);
    // The label has no link handling of its own; eventFilter() supplies the underline and the
    // click.
    boottext_->installEventFilter(this);
}

void Splash1::launchTimerAction() {
    if (encodedecode::startingup()) {
        // Fired from an event pump inside the main window's own start-up.
        launchTimer_.stop();
        return;
    }
    Seam<MainWindowShell>::get().show();
    // Reached once show() has returned. A tick that comes while the main window is still starting
    // takes the branch above instead.
    launchTimer_.stop();
}

void Splash1::pumpWhileShown() {
    // Events can run arbitrary handlers, so callers of the progress methods must expect re-entry
    // here.
    if (isVisible() && onMainThread()) Seam<AppEvents>::get().DoEvents(-1);
}

void Splash1::updateProgress(const QString& text) {
    feedback_->setText(text);
    feedback_->update();
    pumpWhileShown();
}

void Splash1::updateProgressTask(const QString& text) {
    boottext_->setText(text);
    boottext_->update();
    // Clears the old task's detail and pumps once itself, so a shown window gets two rounds of
    // events per task.
    updateProgress(QString());
    pumpWhileShown();
}

void Splash1::hideMe() {
    // The -1 selects fadeMe's default duration. If the window is already hidden, fadeMe returns at
    // once and just the stamp below is renewed.
    encodedecode::fadeMe(this, true, -1);
    lastSeenTicks = platform::ticks();
}

// During start-up the answer is true and the window stays up; otherwise it is false after the
// fade. lastSeenTicks is not written here, but losing activation stamps it in changeEvent().
bool Splash1::FileCloseWindow() {
    if (encodedecode::startingup()) return true;
    encodedecode::fadeMe(this, true, -1);
    return false;
}

bool Splash1::boottextIsLink() const {
    // The label's text alone decides, so setting a task line that holds the domain turns it into a
    // link with no other switch.
    return boottext_->text().contains(productDomain(), Qt::CaseInsensitive);
}

void Splash1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This event comes for gaining and losing activation; only the loss goes further.
    if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
    catchAll("Splash1.Deactivate", [this] {
        // Stamped even when the window stays up. Hiding needs both start-up to be over and
        // `launching` cleared, which covers the time before the main window's start-up begins.
        lastSeenTicks = platform::ticks();
        if (!encodedecode::startingup() && !launching) hideMe();
    });
}

void Splash1::mousePressEvent(QMouseEvent* event) {
    catchAll("Splash1.MouseDown", [&] {
        if (encodedecode::startingup()) {
            event->accept();
            return;
        }
        hideMe();
        event->ignore();
    });
}

void Splash1::keyPressEvent(QKeyEvent* event) {
    catchAll("Splash1.KeyDown", [&] {
        if (encodedecode::startingup()) {
            event->accept();
            return;
        }
        // Ctrl+. is read from the key's own modifiers: the keyboard's state when the press is
        // handled may already have Control released.
        if (cancelkeys::cancels(*event)) hideMe();
        event->ignore();
    });
}

// Three outcomes: refused during start-up, accepted when the program is quitting, and otherwise
// turned into a fade with the close itself ignored, so the window survives as the About box.
void Splash1::closeEvent(QCloseEvent* event) {
    catchAll("Splash1.CancelClose", [&] {
        if (encodedecode::startingup()) {
            event->ignore();
            return;
        }
        if (encodedecode::quitnow()) {
            event->accept();
            return;
        }
        hideMe();
        event->ignore();
    });
}

bool Splash1::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the event, false lets the label have it.
    if (watched != boottext_) return false;
    return catchAll("Splash1.boottext", [&] {
        switch (event->type()) {
            case QEvent::Enter:
                if (!encodedecode::startingup() && boottextIsLink()) {
                    QFont font = boottext_->font();
                    font.setUnderline(true);
                    boottext_->setFont(font);
                }
                return false;
            case QEvent::Leave:
                // No start-up test here, unlike Enter, so an underline can be taken off even if
                // start-up has begun meanwhile.
                if (boottextIsLink()) {
                    QFont font = boottext_->font();
                    font.setUnderline(false);
                    boottext_->setFont(font);
                }
                return false;
            case QEvent::MouseButtonPress:
                if (encodedecode::startingup()) return true;
                // The plain label leaves the press to its parent, so it reaches mousePressEvent()
                // and hides the window.
                if (!boottextIsLink()) return false;
                encodedecode::openAddress(
                    QUrl(QStringLiteral("https://") + productDomain() + QStringLiteral("/")));
                // Consumed, so following the link does not also count as a click that hides the
                // window.
                return true;
            default:
                return false;
        }
    });
}
