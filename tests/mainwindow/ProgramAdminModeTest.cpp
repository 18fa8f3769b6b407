// Administration mode as the program builds it: with password protection stored, the main
// window opens locked; the preferences window (one of the protected operations) stays shut
// after a wrong password and a Cancel, File > Administration Mode logs in with the right one,
// after which protected operations run without asking, and the same item locks again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/menus/Menu.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormAdmin.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/admin/Enterpass.h"
#include "preferences/admin/LoginThrottle.h"
#include "support/ProgramOpening.h"

namespace {

void put(SettingsIds::Id id, const QString& value) { encodedecode::resWrite(value, id, {}, true); }

// The stored protection goes again whatever the test's outcome, for the next tests.
struct StoredProtection {
    qint64 now = 0;
    StoredProtection(const QString& password) {
        put(SettingsIds::PasswordProtectionOn, QStringLiteral("1"));
        put(SettingsIds::AdminPassword, encodedecode::encodeSaltyHash(password));
        LoginThrottle::shared().setClockForTesting([this] { return now; });
    }
    ~StoredProtection() {
        put(SettingsIds::PasswordProtectionOn, QStringLiteral("0"));
        put(SettingsIds::AdminPassword, QString());
        LoginThrottle::shared().accepted();
        LoginThrottle::shared().setClockForTesting(LoginThrottle::steadyClock());
    }
};

Enterpass* loginWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Enterpass*>(top); window && window->isVisible())
            return window;
    return nullptr;
}

// Steps run in turn from the login window's own event loop, each polled until it is done.
// A script stuck for ten seconds closes whatever modal window is on top (the login window,
// or a message shown over it), so a failure does not hang.
class Script final {
  public:
    explicit Script(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (next_ < steps_.size() && steps_[next_]()) ++next_;
            if (++polls_ > 1000)
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    modal->reject();
        });
        timer_.start(10);
    }
    bool done() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    int polls_ = 0;
    QTimer timer_;
};

std::function<bool()> press(const QString& entry, const char* button) {
    return [entry, button] {
        Enterpass* window = loginWindow();
        auto* pressed = window ? window->findChild<QPushButton*>(QLatin1String(button)) : nullptr;
        if (!pressed || !pressed->isEnabled()) return false;
        window->password()->setText(entry);
        // Queued: the dialog it opens runs its loop outside the polling timer's action.
        QMetaObject::invokeMethod(pressed, &QPushButton::click, Qt::QueuedConnection);
        return true;
    };
}

bool preferencesShown() {
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    return shell && shell->windowMade() && shell->window().isVisible();
}

TEST(ProgramAdminMode, ProtectedOperationsAskForThePassword) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    // The settings store exists once the program has opened; the data folder is read when the
    // main window starts.
    program.open();
    programopening::useDataFolder(data);
    StoredProtection protection(QStringLiteral("on air"));
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    QAction* item = Menu::instance().item(QStringLiteral("FileAdminMode"));
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(w->adminmode);
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(item->isChecked());

    {
        Script script({press(QStringLiteral("off air"), "Button1"),
                       [] {
                           Enterpass* window = loginWindow();
                           auto* box = window ? window->findChild<QMessageBox*>(
                                                    QStringLiteral("EnterpassWrongPassword"))
                                              : nullptr;
                           if (!box || !box->isVisible()) return false;
                           box->accept();
                           return true;
                       },
                       press(QString(), "PushButton1")});
        Seam<encodedecode::PreferencesService>::get().showMe(QString(), false);
        EXPECT_TRUE(script.done());
    }
    EXPECT_FALSE(preferencesShown());
    EXPECT_FALSE(w->adminmode);

    // File > Administration Mode with the right password, once the wait has passed.
    protection.now += LoginThrottle::longestDelayMs;
    {
        Script script({press(QStringLiteral("on air"), "Button1")});
        EXPECT_TRUE(FormAdmin::attach(*w).FileAdminMode_Action());
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(w->adminmode);
    EXPECT_TRUE(item->isChecked());
    Seam<encodedecode::PreferencesService>::get().showMe(QString(), false);
    EXPECT_TRUE(preferencesShown());

    // The same item locks again at once.
    EXPECT_TRUE(FormAdmin::attach(*w).FileAdminMode_Action());
    EXPECT_FALSE(w->adminmode);
    EXPECT_FALSE(item->isChecked());
    program.finish(0);
}

}  // namespace
