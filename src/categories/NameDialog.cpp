#include "categories/NameDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CancelKeys.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/TR.h"

NameDialog::NameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NameDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    prompt_ = new QLabel(this);
    field_ = new myEditField(this);
    field_->setObjectName(QStringLiteral("nameField"));
    action_ = new QPushButton(this);
    action_->setObjectName(QStringLiteral("action"));
    action_->setDefault(true);
    cancel_ = new QPushButton(TR::TRCancel(), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(action_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_);
    layout->addLayout(buttons);
    setFixedWidth(300);

    // A typed "/" goes in as "-"; a pasted one stays as it is.
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { action_->setEnabled(!text.isEmpty()); });
    connect(action_, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

bool NameDialog::eventFilter(QObject* watched, QEvent* event) {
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
    setWindowTitle(prompt);
    field_->setText(defaultName);
    field_->selectAll();
    action_->setEnabled(!defaultName.isEmpty());
    field_->setFocus();
    if (exec() != QDialog::Accepted) {
        field_->clear();
        return {};
    }
    QString name = field_->text();
    while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
    return name;
}
