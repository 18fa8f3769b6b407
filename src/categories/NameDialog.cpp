/*
 * Asks for one name in a modal window that can be used repeatedly. The constructor builds the
 * controls once; each go() call then loads the caption, prompt and starting text, blocks in exec()
 * and turns the outcome into a string. Key events pass through an event filter on the field and
 * through the dialog's own key handler.
 */
#include "categories/NameDialog.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/CancelKeys.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/TR.h"

NameDialog::NameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NameDialog"));
    // Only the title is asked for, so the title bar offers no close button and the window ends
    // through its buttons or keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The title stays whatever the prompt says.
    setWindowTitle(TR::TRRenameCategory());
    setFixedSize(310, 127);
    prompt_ = new QLabel(TR::TRRenameCategory(), this);
    prompt_->setObjectName(QStringLiteral("Prompt"));
    QFont bold = prompt_->font();
    bold.setBold(true);
    prompt_->setFont(bold);
    prompt_->setGeometry(20, 14, 270, 20);
    field_ = new myEditField(this);
    field_->setObjectName(QStringLiteral("newname"));
    field_->setGeometry(22, 39, 266, 22);
    cancel_ = new QPushButton(TR::TRCancel(), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setGeometry(118, 87, 80, 20);
    action_ = new QPushButton(TR::TRRename(), this);
    action_->setObjectName(QStringLiteral("ActionButton"));
    action_->setGeometry(210, 87, 80, 20);
    action_->setDefault(true);
    setTabOrder(field_, cancel_);
    setTabOrder(cancel_, action_);

    // A typed "/" goes in as "-"; a pasted one stays as it is.
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { action_->setEnabled(!text.isEmpty()); });
    connect(action_, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

bool NameDialog::eventFilter(QObject* watched, QEvent* event) {
    // Compares the text the key produced, not its key code, so any layout's slash counts. insert()
    // replaces a selection, as typing would, and returning true keeps the slash itself from
    // reaching the field.
    if (watched == field_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == u"/") {
        catchAll("NameDialog.newname.KeyDown", [&] { field_->insert(QStringLiteral("-")); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Ctrl+. cancels like Escape; the field is left empty by every cancel.
void NameDialog::keyPressEvent(QKeyEvent* event) {
    if (cancelkeys::isControlPeriod(*event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString NameDialog::go(const QString& defaultName, const QString& actionCaption,
                       const QString& prompt) {
    action_->setText(actionCaption);
    prompt_->setText(prompt);
    field_->setText(defaultName);
    field_->selectAll();
    // Set directly because textChanged stays silent when the new text equals the old: an empty
    // default after a cancel would leave the button's state unset.
    action_->setEnabled(!defaultName.isEmpty());
    field_->setFocus();
    if (exec() != QDialog::Accepted) {
        field_->clear();
        return {};
    }
    // Leading blanks stay: " Jazz  " gives " Jazz". Blanks alone give the same empty result as a
    // cancel.
    QString name = field_->text();
    while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
    return name;
}
