#include "media/pads/setKey.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/DeliveredKeyText.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"

setKey::setKey(QWidget* parent) : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("setKey"));
    setWindowTitle(TR::TRSetKey());
    setFixedSize(200, 125);
    setModal(true);
    auto* prompt = new QLabel(TR::TRPressAnyKey(), this);
    prompt->setGeometry(0, 14, 200, 20);
    prompt->setAlignment(Qt::AlignCenter);
    QFont bold = prompt->font();
    bold.setBold(true);
    prompt->setFont(bold);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("EditField1"));
    field_->setGeometry(85, 46, 30, 22);
    field_->setAlignment(Qt::AlignCenter);
    field_->installEventFilter(this);
    auto* none = new ZuPushButton(TR::TRNone(), this);
    none->setObjectName(QStringLiteral("none"));
    none->setGeometry(106, 84, 80, 29);
    none->setBold(true);
    connect(none, &ZuPushButton::MouseUp, this, [this] { finish(QStringLiteral("none")); });
    auto* cancel = new ZuPushButton(TR::TRCancel(), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(17, 84, 80, 29);
    cancel->setBold(true);
    connect(cancel, &ZuPushButton::MouseUp, this, [this] { finish(QStringLiteral("cancel")); });
    field_->setFocus(Qt::OtherFocusReason);
}

QString setKey::answerFor(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (text == QLatin1String("`") || text == QLatin1String("~") || key == Qt::Key_QuoteLeft ||
        key == Qt::Key_AsciiTilde)
        return {};
    if (key == Qt::Key_Escape) return QStringLiteral("cancel");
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
    if (!answer.isEmpty()) finish(answer);
    return true;
}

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
            return sheet.thekey;
        },
        QString());
}
