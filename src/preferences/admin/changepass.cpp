/*
 * Runs a modal sheet that takes the current password and a new one typed twice, then hands both to
 * AdminPasswordCheck. Dialog() builds the sheet, lets prepare() set the fields for whether a
 * password is stored, and blocks in exec(). Editing the new password clears the confirmation, and
 * a change of the confirmation decides whether OK is enabled. change_Action() turns the checker's
 * answer into a close: accept() on success, otherwise a message and reject().
 */
#include "preferences/admin/changepass.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/admin/AdminPasswordCheck.h"
#include "preferences/admin/LoginThrottle.h"

namespace {

QLineEdit* passwordField(QWidget* parent, const char* name, QRect place) {
    auto* field = new myEditField(parent);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    field->setGeometry(place);
    return field;
}

QLabel* label(QWidget* parent, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

}  // namespace

void changepass::Dialog(QWidget* parent, bool fromPreferences) {
    AdminModeHost& host = Seam<AdminModeHost>::get();
    // Declared before the sheet, which keeps a reference to it in check_: locals die in reverse
    // order, so the checker outlives the sheet.
    AdminPasswordCheck check(host, LoginThrottle::shared());
    changepass sheet(parent, check);
    sheet.prepare(!host.storedPassword().isEmpty(), fromPreferences);
    sheet.exec();
}

changepass::changepass(QWidget* parent, AdminPasswordCheck& check)
    : QDialog(parent), check_(check) {
    setObjectName(QStringLiteral("changepass"));
    setWindowTitle(TR::TRChangePassword());
    // With a parent, only that window's hierarchy is blocked; without one there is no window to
    // attach to, so the whole application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(260, 240);

    oldpass_ = passwordField(this, "oldpass", {20, 38, 220, 22});
    StaticText1_ = label(this, TR::TRCurrentPassword_col(), {20, 18, 220, 16});
    StaticText1_->setWordWrap(true);
    newpass_ = passwordField(this, "newpass", {20, 102, 220, 22});
    label(this, TR::TRNewPassword_col(), {20, 82, 192, 16});
    newpass2_ = passwordField(this, "newpass2", {20, 155, 220, 22});
    label(this, TR::TRRe_enterNewPassword_col(), {20, 135, 184, 16});
    button2_ = new QPushButton(TR::TRCancel(), this);
    button2_->setObjectName(QStringLiteral("button2"));
    button2_->setGeometry(68, 200, 80, 20);
    change_ = new QPushButton(TR::TROK(), this);
    change_->setObjectName(QStringLiteral("change"));
    change_->setGeometry(160, 200, 80, 20);
    change_->setDefault(true);
    // newpass2_TextChange() is what enables it, so a freshly opened sheet cannot be confirmed
    // while both new entries are empty.
    change_->setEnabled(false);

    // Touching the new password always asks for the confirmation again.
    connect(newpass_, &QLineEdit::textChanged, this,
            [this] { catchAll("changepass.newpass.TextChange", [this] { newpass2_->clear(); }); });
    connect(newpass2_, &QLineEdit::textChanged, this, [this] {
        catchAll("changepass.newpass2.TextChange", [this] { newpass2_TextChange(); });
    });
    connect(change_, &QPushButton::clicked, this,
            [this] { catchAll("changepass.change.Action", [this] { change_Action(); }); });
    connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    // Escape closes any dialog; Command-period does the same here.
    auto* period = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period), this);
    connect(period, &QShortcut::activated, this, &QDialog::reject);
}

// Whatever the two no-password layouts alter (text, place, font, visibility, echo mode, enabled
// state) is first put back to the password-set layout, so a second call does not inherit the state
// of the first.
void changepass::prepare(bool passwordSet, bool fromPreferences) {
    oldpass_->clear();
    newpass_->clear();
    // Cleared by itself as well: if the new password was already empty, clearing it emits no
    // textChanged, and the confirmation would keep its text.
    newpass2_->clear();
    StaticText1_->setText(TR::TRCurrentPassword_col());
    StaticText1_->setGeometry(20, 18, 220, 16);
    QFont font = StaticText1_->font();
    font.setBold(false);
    StaticText1_->setFont(font);
    oldpass_->setEnabled(true);
    oldpass_->setVisible(true);
    oldpass_->setEchoMode(QLineEdit::Password);
    oldpass_->setFocus();
    if (passwordSet) return;
    if (fromPreferences) {
        StaticText1_->setText(TR::TRAdministrationModeProtects());
        // The taller label reaches over the current-password field's place at 38 to 60, which is
        // why that field is hidden.
        StaticText1_->setGeometry(20, 18, 220, 70);
        font.setBold(true);
        StaticText1_->setFont(font);
        oldpass_->setVisible(false);
    } else {
        // The notice is plain text, which Password mode would show as bullets. It stays in the
        // field and is what change_Action() passes as the current entry.
        oldpass_->setEchoMode(QLineEdit::Normal);
        oldpass_->setText(TR::TRnoPasswordIsSet());
        oldpass_->setEnabled(false);
    }
    // Reached only with no password set; otherwise the focus stays on the current password.
    newpass_->setFocus();
}

// OK only while both new entries are the same, letter case counting; a differing
// confirmation is shown in red.
void changepass::newpass2_TextChange() {
    const QString again = newpass2_->text();
    // Two empty entries are equal too, so emptiness is tested apart. With "Abc" above, "Ab" is red
    // with OK off, "Abc" turns OK on, and "abc" is red again.
    const bool same = !again.isEmpty() && again == newpass_->text();
    change_->setEnabled(same);
    QPalette palette = newpass2_->palette();
    // The field's own text colour while it matches, readable on the dark palette.
    palette.setColor(QPalette::Text, again.isEmpty() || same
                                         ? QApplication::palette().color(QPalette::Text)
                                         : QColor(Qt::red));
    newpass2_->setPalette(palette);
}

void changepass::change_Action() {
    // A disabled button emits no click; the test keeps the rule of matching entries for any other
    // way into this method.
    if (!change_->isEnabled()) return;
    // With no password set any current entry (the notice among them) is accepted.
    switch (check_.change(oldpass_->text(), newpass_->text())) {
        case AdminPasswordCheck::Answer::Accepted:
            accept();
            return;
        case AdminPasswordCheck::Answer::Refused:
            tellAndClose(TR::TRWrongPassword_());
            return;
        case AdminPasswordCheck::Answer::Wait:
            tellAndClose(QStringLiteral("Please wait a moment before the next try."));
            return;
        case AdminPasswordCheck::Answer::NotStored:
            tellAndClose(
                QStringLiteral("The new password could not be stored; the old one stays."));
            return;
    }
}

// The message box is a child of the sheet and blocks until dismissed, so the sheet closes after
// it. Another try means opening the sheet again.
void changepass::tellAndClose(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("changepassMessage"));
    box.exec();
    reject();
}
