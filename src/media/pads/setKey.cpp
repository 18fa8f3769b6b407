/*
 * Runs one key question from start to end: dialog builds a sheet and waits in exec, the event
 * filter on the key field turns a press into an answer through answerFor, and finish stores it in
 * thekey and closes the sheet. The two buttons call finish directly, with the same words answerFor
 * uses. A sheet that closes without finish leaves thekey empty, which the pads' Set Key button
 * treats as a cancel.
 */
#include "media/pads/setKey.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/text/DeliveredKeyText.h"

setKey::setKey(QWidget* parent) : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("setKey"));
    setWindowTitle(TR::TRSetKey());
    setFixedSize(200, 125);
    setModal(true);
    // The platform's default look: white window, black label, the key field black on white
    // inside a border in the separator colour.
    const QPalette system = QApplication::palette(this);
    QPalette window = palette();
    window.setColor(QPalette::Window, Qt::white);
    window.setColor(QPalette::WindowText, Qt::black);
    setPalette(window);
    setAutoFillBackground(true);
    auto* prompt = new QLabel(TR::TRPressAnyKey(), this);
    prompt->setObjectName(QStringLiteral("StaticText1"));
    prompt->setGeometry(0, 14, 200, 20);
    prompt->setAlignment(Qt::AlignCenter);
    QFont bold = prompt->font();
    bold.setBold(true);
    prompt->setFont(bold);
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("inputBorder"));
    // One pixel larger than the field on each side, so the border line stays visible around it.
    border->setGeometry(84, 45, 32, 24);
    border->setStyleSheet(
        QStringLiteral("QFrame#inputBorder { border: 1px solid %1; background: %2; }")
            .arg(system.color(QPalette::Mid).name(), system.color(QPalette::Base).name()));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("EditField1"));
    field_->setGeometry(85, 46, 30, 22);
    field_->setFrame(false);
    field_->setAlignment(Qt::AlignCenter);
    QPalette text = field_->palette();
    text.setColor(QPalette::Text, Qt::black);
    text.setColor(QPalette::Base, Qt::white);
    field_->setPalette(text);
    // The filter sees a key press before the line edit does, so the press can be taken whole
    // instead of being edited in.
    field_->installEventFilter(this);
    auto* none = new ZuPushButton(TR::TRNone(), this);
    none->setObjectName(QStringLiteral("none"));
    none->setGeometry(106, 84, 80, 29);
    none->setBold(true);
    // The pads' caller upper-cases the answer before comparing it, so the lower case here is no
    // obstacle.
    connect(none, &ZuPushButton::MouseUp, this, [this] { finish(QStringLiteral("none")); });
    auto* cancel = new ZuPushButton(TR::TRCancel(), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(17, 84, 80, 29);
    cancel->setBold(true);
    connect(cancel, &ZuPushButton::MouseUp, this, [this] { finish(QStringLiteral("cancel")); });
    // Key presses reach the filter only while the field has the focus.
    field_->setFocus(Qt::OtherFocusReason);
}

// The modifier key is refused first, by text as well as by key code, so it cannot reach the
// general case below and come back as an answer.
QString setKey::answerFor(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (text == QLatin1String("`") || text == QLatin1String("~") || key == Qt::Key_QuoteLeft ||
        key == Qt::Key_AsciiTilde)
        return {};
    if (key == Qt::Key_Escape) return QStringLiteral("cancel");
    // A plain full stop remains a key that can be chosen; only with Control does it cancel.
    if (text == QLatin1String(".") && modifiers.testFlag(Qt::ControlModifier))
        return QStringLiteral("cancel");
    // A key without a text of its own (F5, an arrow) answers the text it stands for.
    return keytext::delivered(key, text);
}

bool setKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    // Nothing is ever typed into the field: a key that answers ends the sheet.
    const QString answer = answerFor(press->key(), press->text(), press->modifiers());
    // A refused key is swallowed too, and the sheet goes on waiting.
    if (!answer.isEmpty()) finish(answer);
    return true;
}

// The answer is stored before accept, because accept ends the exec that dialog waits in.
void setKey::finish(const QString& answer) {
    thekey = answer;
    accept();
}

QString setKey::dialog(QWidget* parent) {
    return catchAll(
        "setKey.dialog",
        [&] {
            setKey sheet(parent);
            sheet.exec();
            // The text is copied out before the sheet, a local object, is destroyed.
            return sheet.thekey;
        },
        QString());
}
