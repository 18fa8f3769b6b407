#include "categories/RemoveCat1.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/CancelKeys.h"
#include "core/TR.h"

namespace {

// "Remove tracks" as a button: every word capitalised.
QString titleCase(const QString& text) {
    QStringList words = text.split(u' ');
    for (QString& w : words) {
        if (!w.isEmpty()) w[0] = w[0].toUpper();
    }
    return words.join(u' ');
}

}  // namespace

RemoveCat1::RemoveCat1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RemoveCat1"));
    setWindowTitle(QStringLiteral("Remove Category"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    question_ = new QLabel(this);
    question_->setWordWrap(true);
    auto* options = new QLabel(TR::TRFileOptions_col(), this);
    keep_ = new QRadioButton(TR::TRKeepFiles(), this);
    remove_ = new QRadioButton(TR::TRRemoveFiles(), this);
    trash_ = new QRadioButton(TR::TRRemoveAndTrashFiles(), this);
    action_ = new QPushButton(this);
    action_->setDefault(true);
    cancel_ = new QPushButton(TR::TRCancel(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(action_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addWidget(options);
    for (QRadioButton* b : {keep_, remove_, trash_}) {
        layout->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this] { showCaption(); });
    }
    layout->addLayout(buttons);
    setFixedWidth(360);
    connect(action_, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

QRadioButton* RemoveCat1::option(int choice) const {
    return choice == 1 ? keep_ : choice == 2 ? remove_ : choice == 3 ? trash_ : nullptr;
}

void RemoveCat1::showCaption() {
    if (remove_->isChecked()) {
        action_->setText(titleCase(TR::TRRemoveFiles()));
    } else if (trash_->isChecked()) {
        action_->setText(titleCase(TR::TRTrash() + u' ' + TR::TRfiles_lowercase()));
    } else {
        action_->setText(TR::TRRemoveCategory());
    }
}

// Ctrl+. cancels like Escape.
void RemoveCat1::keyPressEvent(QKeyEvent* event) {
    if (cancelkeys::isControlPeriod(*event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

int RemoveCat1::goRemoveCat(const QString& name, int count) {
    QString text = count > 1 ? TR::TRRemoveCatAreYouSureMultipleN() : TR::TRRemoveCatAreYouSure();
    const qsizetype at = text.indexOf(QLatin1String("%n"));
    if (at >= 0) text.replace(at, 2, count > 1 ? QString::number(count) : name);
    question_->setText(text);
    keep_->setChecked(true);
    showCaption();
    if (exec() != QDialog::Accepted) return 0;
    return keep_->isChecked() ? 1 : remove_->isChecked() ? 2 : 3;
}
