#include "playback/AVEngineWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/text/DeliveredKeyText.h"
#include "playback/IPCPlayer.h"
#include "playback/MyPlayer.h"
#include "playback/VideoExitWarning.h"

AVEngineWindow::AVEngineWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(TR::TRVideo());
    setBorderless(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(320, 240);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    // The canvas lies under every player view (it is the first child), fills the window and
    // takes clicks, never the keyboard focus; it paints nothing of its own.
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    canvas_->setGeometry(0, 0, 320, 240);
    canvas_->setFocusPolicy(Qt::NoFocus);
    canvas_->installEventFilter(this);

    AddMenuHandlers();
}

AVEngineWindow::~AVEngineWindow() = default;

void AVEngineWindow::setBorderless(bool borderless) {
    // Floats above the other windows; a title bar with close and minimise buttons (no zoom)
    // in the windowed modes, no frame at all in full screen.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowStaysOnTopHint;
    if (borderless)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint;
    if (windowFlags() == flags) return;
    QWindow* native = windowHandle();
    if (native != nullptr && isVisible()) {
        // A shown window is told its new flags in place. Hidden and shown again, it would be
        // managed anew by the window manager while a full-screen change asked just before
        // is still on its way, and a change asked in between would be lost: the window left
        // borderless at its normal size, or at the screen's size with a frame.
        overrideWindowFlags(flags);
        native->setFlags(flags);
        return;
    }
    setWindowFlags(flags);
}

void AVEngineWindow::setWindowTopLeft(int left, int top) {
    QRect r = geometry();
    r.moveTopLeft(QPoint(left, top));
    setGeometry(r);
}

QWidget* AVEngineWindow::viewFor(MyPlayer* p) {
    if (p != nullptr) {
        if (QWidget* own = playerView(p)) return own;
    }
    MyPlayer* first = player(0);
    return first != nullptr ? playerView(first) : nullptr;
}

// ---- Host answers: neutral defaults ----

QWidget* AVEngineWindow::playerView(MyPlayer* p) { return dynamic_cast<QWidget*>(p); }

QList<QWidget*> AVEngineWindow::windowControls() {
    QList<QWidget*> list;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w->isWindow() || w == warning_.data()) continue;
        list << w;
    }
    return list;
}

bool AVEngineWindow::isOutOfProcessPlayer(MyPlayer* p) {
    return dynamic_cast<IPCPlayer*>(p) != nullptr;
}

MyPlayer* AVEngineWindow::outOfProcessPlayer(int) { return nullptr; }

bool AVEngineWindow::outOfProcessFoundHelper(MyPlayer* p) {
    auto* ipc = dynamic_cast<IPCPlayer*>(p);
    return ipc != nullptr && ipc->foundHelper();
}

void AVEngineWindow::outOfProcessChangeVidSize(MyPlayer*, std::int64_t, std::int64_t,
                                               std::int64_t) {}

void AVEngineWindow::outOfProcessShowMe(MyPlayer*) {}

void AVEngineWindow::outOfProcessHideMe(MyPlayer*, bool) {}

void AVEngineWindow::outOfProcessSetTrackTitle(MyPlayer* p, const QString& title) {
    if (auto* ipc = dynamic_cast<IPCPlayer*>(p)) ipc->setTrackTitle(title);
}

bool AVEngineWindow::MP3PatchEnabled() { return false; }

std::optional<std::int64_t> AVEngineWindow::currentDeckChannel() { return std::nullopt; }

QList<QRect> AVEngineWindow::displays() {
    QList<QRect> list;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) list << primary->geometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) list << s->geometry();
    return list;
}

AVEngineWindow::HeldKeys AVEngineWindow::heldKeys() {
    HeldKeys keys;
    keys.grave = graveDown_;
    keys.command = controlWithKey_;
    return keys;
}

// ---- Qt events ----

void AVEngineWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (unseenPlace_) {
        if (isVisible() || pos() == *unseenPlace_) {
            unseenPlace_.reset();
        } else if (offEveryScreen()) {
            move(*unseenPlace_);  // the window system's late answer to the unseen show's move
            return;
        }
    }
    catchAll("AVEngine.Moved", [&] {
        Event_Moved();
        keepExitWarningOverTheViewer();
    });
}

void AVEngineWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    canvas_->setGeometry(rect());
    catchAll("AVEngine.Resized", [&] {
        Event_Resized();
        keepExitWarningOverTheViewer();
    });
}

namespace {

// The grave-accent key, by its symbol or by its place on the keyboard (X keycode 49).
bool isGraveKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_QuoteLeft || e->key() == Qt::Key_Dead_Grave ||
           e->nativeScanCode() == 49;
}

// The typed key as one character; Escape is character 27. With Control held the event's
// text may be a control character, so space and period are taken from the key itself.
QString keyText(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
            return QString(QChar(27));
        case Qt::Key_Space:
            return QStringLiteral(" ");
        case Qt::Key_Period:
            return QStringLiteral(".");
        default:
            break;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint()) return text;
    if (e->key() >= 0x20 && e->key() < 0x7f) return QString(QChar(e->key())).toLower();
    // A function key or an arrow: the text a hot key set on it was stored under.
    return keytext::delivered(e->key(), text);
}

}  // namespace

void AVEngineWindow::keyPressEvent(QKeyEvent* event) {
    if (isGraveKey(event)) graveDown_ = true;
    // Control as the key was typed: the keyboard's state when the press is handled may
    // already have it released (Ctrl+. would then not close the window, Ctrl+Space not segue).
    controlWithKey_ = event->modifiers().testFlag(Qt::ControlModifier);
    const bool taken = Event_KeyDown(keyText(event));
    controlWithKey_ = false;
    if (!taken) QWidget::keyPressEvent(event);
}

void AVEngineWindow::keyReleaseEvent(QKeyEvent* event) {
    if (isGraveKey(event) && !event->isAutoRepeat()) graveDown_ = false;
    QWidget::keyReleaseEvent(event);
}

void AVEngineWindow::focusOutEvent(QFocusEvent* event) {
    graveDown_ = false;  // a release while another window has the keyboard never reaches us
    QWidget::focusOutEvent(event);
}

bool AVEngineWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        return Canvas1_MouseDown(at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}
