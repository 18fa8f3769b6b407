#include "preferences/admin/Enterpass.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "preferences/PreferencePage.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/admin/AdminPasswordCheck.h"
#include "preferences/admin/LoginThrottle.h"
#include "preferences/admin/changepass.h"
#include "tools/WindowEffects.h"

bool Enterpass::isAdminModeElseShowLogin() {
    AdminModeHost& host = Seam<AdminModeHost>::get();
    if (host.adminMode()) return true;
    AdminPasswordCheck check(host, LoginThrottle::shared());
    Enterpass window(nullptr, check);
    // Asked from the preferences, which stand above the other windows, it must not open
    // beneath them: it is the asking window's own and kept above as that window is.
    encodedecode::stayAboveOpener(&window);
    window.prepare(!host.storedPassword().isEmpty());
    // A wait from a wrong entry in an earlier window still holds.
    window.waitBeforeNextTry(LoginThrottle::shared().remainingMs());
    window.exec();
    return host.adminMode();
}

Enterpass::Enterpass(QWidget* parent, AdminPasswordCheck& check) : QDialog(parent), check_(check) {
    setObjectName(QStringLiteral("Enterpass"));
    setWindowTitle(TR::TRAdministrationMode());
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(355, 145);

    auto* title = new QLabel(TR::TREnterAdministrationPassword(), this);
    title->setGeometry(20, 11, 315, 20);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    password_ = new myEditField(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setGeometry(22, 37, 311, 22);
    auto* note = new QLabel(TR::TRKelvarasLibraryAndSettingsAreProtectedFromChanges(), this);
    note->setGeometry(20, 67, 315, 28);
    note->setWordWrap(true);
    note->setFont(prefs::smallSystemFont());
    Button1_ = new QPushButton(TR::TROK(), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    Button1_->setGeometry(263, 105, 72, 20);
    Button1_->setDefault(true);
    PushButton1_ = new QPushButton(TR::TRCancel(), this);
    PushButton1_->setObjectName(QStringLiteral("PushButton1"));
    PushButton1_->setGeometry(179, 105, 72, 20);
    changepassbutton_ = new QPushButton(TR::TRChangePassword(), this);
    changepassbutton_->setObjectName(QStringLiteral("changepassbutton"));
    changepassbutton_->setGeometry(20, 105, 136, 20);
    setTabOrder(password_, Button1_);
    setTabOrder(Button1_, PushButton1_);
    setTabOrder(PushButton1_, changepassbutton_);

    wait_ = new QTimer(this);
    wait_->setSingleShot(true);
    connect(wait_, &QTimer::timeout, this,
            [this] { catchAll("Enterpass.wait.Action", [this] { endWait(); }); });
    connect(Button1_, &QPushButton::clicked, this,
            [this] { catchAll("Enterpass.Button1.Action", [this] { Button1_Action(); }); });
    connect(PushButton1_, &QPushButton::clicked, this, &QDialog::reject);
    connect(changepassbutton_, &QPushButton::clicked, this, [this] {
        catchAll("Enterpass.changepassbutton.Action", [this] { changepassbutton_Action(); });
    });
    // Escape closes any dialog; Command-period and File > Close Window do the same here. The
    // window holds the program while it is up, so Ctrl+W is answered by the window itself as
    // well as by the menu item it enables.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Period), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QDialog::reject);
    }
    Seam<CloseWindowCommand>::get().add(this, [this] {
        reject();
        return true;
    });
}

void Enterpass::prepare(bool passwordSet) {
    password_->clear();
    password_->setEchoMode(QLineEdit::Password);
    password_->setEnabled(true);
    password_->setPlaceholderText(QString());
    password_->setReadOnly(false);
    if (!passwordSet) {
        // Nothing to type: OK alone turns the mode on.
        password_->setEchoMode(QLineEdit::Normal);
        password_->setPlaceholderText(TR::TRnoPasswordIsSet());
        password_->setReadOnly(true);
    }
    password_->setFocus();
}

void Enterpass::Button1_Action() {
    switch (check_.login(password_->text())) {
        case AdminPasswordCheck::Answer::Accepted:
            accept();
            return;
        case AdminPasswordCheck::Answer::Refused: {
            waitBeforeNextTry(LoginThrottle::shared().remainingMs());
            QMessageBox box(QMessageBox::NoIcon, windowTitle(), TR::TRWrongPassword_(),
                            QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("EnterpassWrongPassword"));
            box.setWindowModality(Qt::WindowModal);
            box.exec();
            password_->selectAll();
            return;
        }
        case AdminPasswordCheck::Answer::Wait:
        case AdminPasswordCheck::Answer::NotStored:
            return;
    }
}

// The field and OK take no entry until the wait after a wrong password has passed.
void Enterpass::waitBeforeNextTry(qint64 ms) {
    if (ms <= 0) return;
    Button1_->setEnabled(false);
    password_->setReadOnly(true);
    wait_->start(int(ms));
}

void Enterpass::endWait() {
    Button1_->setEnabled(true);
    password_->setReadOnly(false);
    password_->selectAll();
    password_->setFocus();
}

void Enterpass::changepassbutton_Action() {
    AdminModeHost& host = Seam<AdminModeHost>::get();
    const QString before = host.storedPassword();
    changepass::Dialog(this);
    const QString now = host.storedPassword();
    if (now != before) {
        // A password now exists: the field takes typing again.
        password_->clear();
        password_->setEnabled(true);
        password_->setPlaceholderText(QString());
        password_->setReadOnly(wait_->isActive());
    }
    if (!now.isEmpty()) {
        password_->selectAll();
        password_->setEchoMode(QLineEdit::Password);
        password_->setFocus();
    }
}
