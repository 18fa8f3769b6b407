/*
 * Asks what should happen to the tracks when a category is removed, and reports the choice as a
 * number without removing anything itself. The constructor builds the window once, leaving the
 * question and the action button without text. goRemoveCat() fills both in, runs the window
 * modally and reads the radio buttons afterwards. While it is open, each change of option rewrites
 * the action button's caption.
 */
#include "categories/RemoveCat1.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/CancelKeys.h"
#include "controls/SmallSystemFont.h"
#include "core/TR.h"

namespace {

// "Remove tracks" as a button: every word capitalised.
QString titleCase(const QString& text) {
    // Doubled spaces yield empty parts, which are skipped because they have no first letter;
    // joining puts the spaces back.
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
    setFixedSize(310, 221);
    question_ = new QLabel(this);
    question_->setObjectName(QStringLiteral("StaticText1"));
    question_->setWordWrap(true);
    question_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = question_->font();
    bold.setBold(true);
    question_->setFont(bold);
    question_->setGeometry(20, 13, 270, 35);
    auto* options = new QLabel(TR::TRFileOptions_col(), this);
    options->setObjectName(QStringLiteral("StaticText5"));
    options->setFont(systemfonts::small());
    options->setGeometry(61, 60, 215, 20);
    // The three options share one group, inside a plain area of their own.
    auto* group = new QWidget(this);
    // Radio buttons exclude each other among siblings, so this parent is what makes the three one
    // choice.
    group->setObjectName(QStringLiteral("Canvas1"));
    group->setFocusPolicy(Qt::NoFocus);
    group->setGeometry(56, 79, 215, 81);
    keep_ = new QRadioButton(TR::TRKeepFiles(), group);
    remove_ = new QRadioButton(TR::TRRemoveFiles(), group);
    trash_ = new QRadioButton(TR::TRRemoveAndTrashFiles(), group);
    const char* names[] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    int top = 84;
    int i = 0;
    for (QRadioButton* b : {keep_, remove_, trash_}) {
        b->setObjectName(QLatin1String(names[i++]));
        b->setFont(systemfonts::small());
        // Positions are given in window coordinates, less the group's origin at 56, 79: the first
        // button lands at 12, 5 inside it, the next ones at 30 and 55.
        b->setGeometry(68 - 56, top - 79, 189, 20);
        top += 25;
        // Switching options emits toggled from both the button going off and the one going on, so
        // showCaption() reads the buttons rather than the signal's value.
        connect(b, &QRadioButton::toggled, this, [this] { showCaption(); });
    }
    cancel_ = new QPushButton(TR::TRCancel(), this);
    cancel_->setObjectName(QStringLiteral("PushButton1"));
    cancel_->setGeometry(59, 181, 80, 20);
    action_ = new QPushButton(this);
    action_->setObjectName(QStringLiteral("process"));
    action_->setGeometry(151, 181, 139, 20);
    action_->setDefault(true);
    setTabOrder(keep_, remove_);
    setTabOrder(remove_, trash_);
    setTabOrder(trash_, cancel_);
    setTabOrder(cancel_, action_);
    connect(action_, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

QRadioButton* RemoveCat1::option(int choice) const {
    // Uses the same numbers goRemoveCat() returns; any other gives null.
    return choice == 1 ? keep_ : choice == 2 ? remove_ : choice == 3 ? trash_ : nullptr;
}

void RemoveCat1::showCaption() {
    if (remove_->isChecked()) {
        action_->setText(titleCase(TR::TRRemoveFiles()));
    } else if (trash_->isChecked()) {
        action_->setText(titleCase(TR::TRTrash() + u' ' + TR::TRfiles_lowercase()));
    } else {
        // Also covers the moment when no option is checked.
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
    // The placeholder takes the number for several categories and the name for one: a count of 3
    // puts in "3", a count of 1 the name. Only the first "%n" is replaced, and a text without one
    // is shown as it is.
    if (at >= 0) text.replace(at, 2, count > 1 ? QString::number(count) : name);
    question_->setText(text);
    // Every opening starts from keeping the files, whatever was chosen last time.
    keep_->setChecked(true);
    // Needed when that option was already checked, since then no toggled signal comes to set the
    // caption.
    showCaption();
    if (exec() != QDialog::Accepted) return 0;
    return keep_->isChecked() ? 1 : remove_->isChecked() ? 2 : 3;
}
