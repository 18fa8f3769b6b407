#include "tools/help1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include "controls/WindowKeys.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "tools/WindowEffects.h"

namespace {

QPointer<help1>& openWindow() {
    static QPointer<help1> window;
    return window;
}

// A stored "&&" is one "&" on screen, as on a button.
QLabel* label(QWidget* parent, const QString& text, const QRect& frame, bool bold) {
    auto* l = new QLabel(QString(text).replace(QStringLiteral("&&"), QStringLiteral("&")), parent);
    l->setGeometry(frame);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

QString help1::platformKeys(const QString& text) {
    QString keys = text;
    // The Control key first: its name would otherwise be read after Command became Ctrl.
    static const QRegularExpression control(QStringLiteral("\\bControl([- ])"));
    keys.replace(control, QStringLiteral("Super\\1"));
    keys.replace(QStringLiteral("⌘-"), QStringLiteral("Ctrl+"));
    keys.replace(QStringLiteral("⌘"), QStringLiteral("Ctrl"));
    static const QRegularExpression option(QStringLiteral("\\bOption-"));
    keys.replace(option, QStringLiteral("Alt+"));
    static const QRegularExpression plusAfter(QStringLiteral("(Ctrl|Alt|Super)-"));
    keys.replace(plusAfter, QStringLiteral("\\1+"));
    return keys;
}

help1::help1() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("help1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A movable modal dialog: the program waits for its OK.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(TR::TRKeyboardShortcuts());
    setFixedSize(637, 508);
    heading_ = label(this, TR::TRKeyboardShortcuts(), QRect(20, 20, 340, 20), true);
    general_ = label(this, platformKeys(TR::TRShortcutsText()), QRect(20, 52, 436, 343), false);
    mixerHeading_ = label(this, TR::TRMixerShortcuts(), QRect(464, 20, 153, 20), true);
    mixerKeys_ =
        label(this, platformKeys(TR::TRMixerShortcutsTextLeft()), QRect(464, 52, 85, 436), false);
    mixerActions_ = label(this, TR::TRMixerShortcutsTextRight(), QRect(501, 52, 116, 436), false);
    mixerActions_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The two mixer columns face each other line by line: one font for both, 11 points.
    QFont small = mixerKeys_->font();
    small.setPixelSize(11);
    mixerKeys_->setFont(small);
    mixerActions_->setFont(small);
    ok_ = new ZuPushButton(TR::TROK(), this);
    ok_->setGeometry(276, 468, 84, 29);
    ok_->setDefault(true);
    ok_->setFocusPolicy(Qt::NoFocus);
    connect(ok_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("help1.OK.MouseUp", [this] { close(); }); });
    setAutoFillBackground(true);
    // Its fades show and hide it at once, as an alert panel.
    encodedecode::markAlertPanel(this);
    // File > Close Window (Ctrl+W) closes it as its other closing keys do.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        catchAll("help1.FileCloseWindow", [this] { close(); });
        return true;
    });
    SkinColor::AddColorReceiver(this);
}

help1::~help1() { SkinColor::RemoveColorReceiver(this); }

help1* help1::existing() { return openWindow().data(); }

help1& help1::showShortcuts() {
    if (!openWindow()) openWindow() = new help1;
    help1& window = *openWindow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.hide();
    encodedecode::fadeMe(&window, false);
    windowkeys::takeKeys(&window);
    return window;
}

// The system's colours, as on a system of 10.14 or later: the window's background is the
// system's under-page colour in the dark appearance and its window colour in the light one,
// and the labels take the system's label colour.
void help1::PerformAction() {
    const QPalette system = QApplication::palette();
    QPalette p = palette();
    p.setColor(QPalette::Window, SkinColor::systemWindowBackground());
    setPalette(p);
    for (QLabel* l : {heading_, mixerHeading_, general_, mixerKeys_, mixerActions_}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
        l->setPalette(lp);
    }
    update();
}

void help1::keyPressEvent(QKeyEvent* event) {
    catchAll("help1.KeyDown", [&] {
        const int key = event->key();
        const bool closes = key == Qt::Key_Return || key == Qt::Key_Enter ||
                            key == Qt::Key_Escape ||
                            (key == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier));
        if (closes) close();
    });
    event->accept();  // every key is handled here
}

void help1::mousePressEvent(QMouseEvent* event) {
    catchAll("help1.MouseDown", [this] { close(); });
    event->accept();
}

void help1::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    encodedecode::ZuDrawWindowBorder(painter, this);
}
