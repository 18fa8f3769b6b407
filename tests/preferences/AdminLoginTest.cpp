// The administration login and the password change: which entries open the mode, the wait
// after a wrong one (on a clock of the test's own), what is stored (only a salted hash, never
// an empty one in place of a password), and the login window as the gate shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "preferences/AdvancedPage.h"
#include "preferences/PreferencesTestWindow.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/admin/AdminPasswordCheck.h"
#include "preferences/admin/Enterpass.h"
#include "preferences/admin/LoginThrottle.h"
#include "preferences/admin/PasswordProtection.h"
#include "preferences/admin/changepass.h"
#include "support/DarkPalette.h"

namespace {

using Answer = AdminPasswordCheck::Answer;

class RecordingHost final : public AdminModeHost {
  public:
    bool mode = false;
    QString pw;
    bool adminMode() override { return mode; }
    void setAdminMode(bool on) override { mode = on; }
    QString storedPassword() override { return pw; }
    void setStoredPassword(const QString& hash) override { pw = hash; }
};

class AdminLoginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath(QStringLiteral("prefs.ini")));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
    }
    void TearDown() override {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    static QString stored() { return encodedecode::resRead(SettingsIds::AdminPassword); }
    void setPassword(const QString& password) {
        host_.pw = encodedecode::encodeSaltyHash(password);
    }

    QTemporaryDir dir_;
    std::unique_ptr<ZuPreferences> prefs_;
    qint64 now_ = 1'000'000;
    LoginThrottle throttle_{[this] { return now_; }};
    RecordingHost host_;
    AdminPasswordCheck check_{host_, throttle_};
};

TEST_F(AdminLoginTest, OnlyTheExactPasswordOpensTheMode) {
    setPassword(QStringLiteral("Studio 7"));
    for (const char* wrong : {"", "studio 7", "Studio 7 ", "Studio"}) {
        host_.mode = true;
        now_ += LoginThrottle::longestDelayMs;
        EXPECT_EQ(check_.login(QString::fromUtf8(wrong)), Answer::Refused) << wrong;
        EXPECT_FALSE(host_.mode) << wrong;
    }
    now_ += LoginThrottle::longestDelayMs;
    EXPECT_EQ(check_.login(QStringLiteral("Studio 7")), Answer::Accepted);
    EXPECT_TRUE(host_.mode);

    // With no password set, OK alone opens the mode.
    host_.pw.clear();
    host_.mode = false;
    EXPECT_EQ(check_.login(QString()), Answer::Accepted);
    EXPECT_TRUE(host_.mode);
}

TEST_F(AdminLoginTest, AWrongPasswordMakesTheNextTryWait) {
    setPassword(QStringLiteral("right"));
    EXPECT_EQ(check_.login(QStringLiteral("wrong")), Answer::Refused);
    EXPECT_EQ(throttle_.lastDelayMs(), 1000);
    // Even the right password is not checked while the wait runs.
    EXPECT_EQ(check_.login(QStringLiteral("right")), Answer::Wait);
    now_ += 999;
    EXPECT_EQ(throttle_.remainingMs(), 1);
    EXPECT_EQ(check_.change(QStringLiteral("right"), QStringLiteral("other")), Answer::Wait);
    EXPECT_FALSE(host_.mode);
    now_ += 1;
    // Each further wrong entry doubles the wait, up to the longest.
    for (qint64 expected : {2000, 4000, 8000, 16000, 30000, 30000}) {
        now_ += throttle_.remainingMs();
        EXPECT_EQ(check_.login(QStringLiteral("wrong")), Answer::Refused);
        EXPECT_EQ(throttle_.lastDelayMs(), expected);
    }
    now_ += throttle_.remainingMs();
    EXPECT_EQ(check_.login(QStringLiteral("right")), Answer::Accepted);
    EXPECT_EQ(throttle_.remainingMs(), 0);
    // A right entry starts the delays again from the first.
    EXPECT_EQ(check_.login(QStringLiteral("wrong")), Answer::Refused);
    EXPECT_EQ(throttle_.lastDelayMs(), 1000);
}

TEST_F(AdminLoginTest, AnOlderStoredHashIsReplacedAtTheNextLogin) {
    const QByteArray salt = "123456789";
    host_.pw = QString::fromLatin1(
        salt + QCryptographicHash::hash("admin" + salt, QCryptographicHash::Sha256).toHex());
    ASSERT_EQ(host_.pw.size(), 73);
    EXPECT_EQ(check_.login(QStringLiteral("admin")), Answer::Accepted);
    EXPECT_FALSE(encodedecode::saltyHashNeedsUpgrade(host_.pw));
    EXPECT_EQ(stored(), host_.pw);
    EXPECT_TRUE(encodedecode::decodeCompareSaltyHash(QStringLiteral("admin"), stored()));
}

TEST_F(AdminLoginTest, TheChangeStoresOnlyAFreshHashAndNeverTheMode) {
    // No password yet: any current entry is accepted.
    EXPECT_EQ(check_.change(QStringLiteral("no password is set"), QStringLiteral("n3w Pass")),
              Answer::Accepted);
    const QString first = stored();
    EXPECT_EQ(first, host_.pw);
    EXPECT_FALSE(first.contains(QStringLiteral("n3w Pass")));
    EXPECT_TRUE(encodedecode::decodeCompareSaltyHash(QStringLiteral("n3w Pass"), first));
    EXPECT_FALSE(host_.mode);

    // The same password again draws a new salt.
    EXPECT_EQ(check_.change(QStringLiteral("n3w Pass"), QStringLiteral("n3w Pass")),
              Answer::Accepted);
    EXPECT_NE(stored(), first);
    EXPECT_TRUE(encodedecode::decodeCompareSaltyHash(QStringLiteral("n3w Pass"), stored()));

    // A wrong current password, or an empty new one, leaves the stored hash as it was.
    const QString kept = stored();
    EXPECT_EQ(check_.change(QStringLiteral("N3W PASS"), QStringLiteral("x")), Answer::Refused);
    now_ += throttle_.remainingMs();
    EXPECT_EQ(check_.change(QStringLiteral("n3w Pass"), QString()), Answer::NotStored);
    EXPECT_EQ(stored(), kept);
    EXPECT_EQ(host_.pw, kept);
    EXPECT_FALSE(host_.mode);
}

// Runs the steps in turn from the event loop (the login window's own loop among them): each
// is polled until it answers true. A press is queued, so that the dialog it opens runs its
// loop outside the polling timer's action (a timer is not re-entered).
class Script final {
  public:
    explicit Script(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (next_ < steps_.size() && steps_[next_]()) ++next_;
        });
        timer_.start(10);
    }
    bool done() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

void clickLater(QPushButton* button) {
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
}

template <class Widget>
Widget* shown(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String(name))
            if (auto* w = qobject_cast<Widget*>(top)) return w;
    return nullptr;
}

// The gate's login window, typed into and pressed.
std::function<bool()> login(const QString& entry, const char* button = "Button1") {
    return [entry, button] {
        Enterpass* window = shown<Enterpass>("Enterpass");
        const bool ok = QLatin1String(button) == QLatin1String("Button1");
        if (!window || (ok && !window->okButton()->isEnabled())) return false;
        window->password()->setText(entry);
        clickLater(window->findChild<QPushButton*>(QLatin1String(button)));
        return true;
    };
}

std::function<bool()> dismissWrongPassword(bool* okWaited) {
    return [okWaited] {
        QMessageBox* box = nullptr;
        if (Enterpass* window = shown<Enterpass>("Enterpass"))
            box = window->findChild<QMessageBox*>(QStringLiteral("EnterpassWrongPassword"));
        if (!box || !box->isVisible()) return false;
        EXPECT_EQ(box->text(), QStringLiteral("Wrong Password!"));
        *okWaited = !shown<Enterpass>("Enterpass")->okButton()->isEnabled();
        box->accept();
        return true;
    };
}

TEST_F(AdminLoginTest, TheGateAsksUntilTheRightPasswordOrCancel) {
    ScopedSeam<AdminModeHost> installed{&host_};
    LoginThrottle::shared().setClockForTesting([this] { return now_; });
    const auto steadyClock = qScopeGuard([] {
        LoginThrottle::shared().setClockForTesting(LoginThrottle::steadyClock());
        LoginThrottle::shared().accepted();
    });
    setPassword(QStringLiteral("right"));

    // Wrong, then (after the wait) Cancel: the gate answers no.
    bool okWaited = false;
    {
        Script script({login(QStringLiteral("wrong")), dismissWrongPassword(&okWaited),
                       [this] {
                           now_ += LoginThrottle::longestDelayMs;
                           return true;
                       },
                       login(QString(), "PushButton1")});
        EXPECT_FALSE(Enterpass::isAdminModeElseShowLogin());
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(okWaited);
    EXPECT_FALSE(host_.mode);

    // The right password: yes, and afterwards the gate answers at once.
    {
        Script script({login(QStringLiteral("right"))});
        EXPECT_TRUE(Enterpass::isAdminModeElseShowLogin());
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(host_.mode);
    EXPECT_TRUE(Enterpass::isAdminModeElseShowLogin());
}

// The library locked while the preferences are open: clearing "Password protect library"
// asks for the login first; cancelled, the box is ticked again and the password stays.
TEST_F(AdminLoginTest, ClearingTheProtectionWhileLockedAsksForTheLogin) {
    ScopedSeam<AdminModeHost> installed{&host_};
    LoginThrottle::shared().setClockForTesting([this] { return now_; });
    const auto steadyClock = qScopeGuard([] {
        LoginThrottle::shared().setClockForTesting(LoginThrottle::steadyClock());
        LoginThrottle::shared().accepted();
    });
    setPassword(QStringLiteral("right"));
    const QString hash = host_.pw;
    host_.mode = false;
    QCheckBox box;
    box.setChecked(false);  // the operator's click has cleared it
    {
        Script script({login(QString(), "PushButton1")});
        passwordprotection::PasswordProtect_MouseUp(box);
        EXPECT_TRUE(script.done()) << "no login was asked";
    }
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(host_.pw, hash);
    EXPECT_FALSE(host_.mode);

    box.setChecked(false);
    {
        Script script({login(QStringLiteral("right"))});
        passwordprotection::PasswordProtect_MouseUp(box);
        EXPECT_TRUE(script.done());
    }
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(host_.pw.isEmpty());
    EXPECT_TRUE(host_.mode);
}

// Escape, Ctrl+. and Ctrl+W typed into the password field close the window: the gate says no.
TEST_F(AdminLoginTest, TheClosingKeysEndTheLoginWithNo) {
    ScopedSeam<AdminModeHost> installed{&host_};
    setPassword(QStringLiteral("right"));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                              {Qt::Key_Period, Qt::ControlModifier},
                                                              {Qt::Key_W, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : keys) {
        Script script({[key = key, modifiers = modifiers] {
            Enterpass* window = shown<Enterpass>("Enterpass");
            if (!window || !window->isActiveWindow()) return false;
            window->password()->setText(QStringLiteral("right"));  // typed, never confirmed
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key,
                            modifiers);
            return true;
        }});
        EXPECT_FALSE(Enterpass::isAdminModeElseShowLogin()) << key;
        EXPECT_TRUE(script.done()) << key;
        EXPECT_FALSE(host_.mode);
    }
}

// The preferences' switch "Password protect library" as the operator presses it.
class PasswordProtectTest : public PreferencesWindowFixture {
  protected:
    RecordingHost host_;
    ScopedSeam<AdminModeHost> installed_{&host_};
};

std::function<bool()> sheet(const QString& password, const char* button) {
    return [password, button] {
        changepass* window = shown<changepass>("changepass");
        if (!window) return false;
        window->newpass()->setText(password);
        window->newpass2()->setText(password);
        clickLater(window->findChild<QPushButton*>(QLatin1String(button)));
        return true;
    };
}

// The confirmation field's matching text keeps the field's own colour on the dark palette;
// only a differing one turns red.
TEST_F(AdminLoginTest, TheConfirmationReadsOnTheDarkPaletteAndADifferenceIsRed) {
    DarkPalette dark;
    changepass window(nullptr, check_);
    window.newpass()->setText(QStringLiteral("secret"));
    window.newpass2()->setText(QStringLiteral("secret"));
    const QPalette field = window.newpass2()->palette();
    EXPECT_TRUE(DarkPalette::readsOn(field.color(QPalette::Text), field.color(QPalette::Base)));
    window.newpass2()->setText(QStringLiteral("secreT"));
    EXPECT_EQ(window.newpass2()->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(PasswordProtectTest, TheSwitchLocksWithAPasswordAndUnlocksOnlyInAdministrationMode) {
    host_.mode = true;
    QCheckBox* box = window().advanced().box(QStringLiteral("PasswordProtect"));
    ASSERT_TRUE(box->isEnabled());

    // On, with a password set in the sheet: locked, and only the hash is kept.
    {
        Script script({sheet(QStringLiteral("desk 2"), "change")});
        box->click();
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(host_.mode);
    EXPECT_EQ(read(SettingsIds::PasswordProtectionOn), QStringLiteral("1"));
    EXPECT_EQ(read(SettingsIds::AdminPassword), host_.pw);
    EXPECT_TRUE(encodedecode::decodeCompareSaltyHash(QStringLiteral("desk 2"), host_.pw));

    // Off while locked asks for the password; Cancel keeps the lock and the password.
    const QString kept = host_.pw;
    {
        Script script({login(QString(), "PushButton1")});
        box->click();
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(host_.mode);
    EXPECT_EQ(read(SettingsIds::PasswordProtectionOn), QStringLiteral("1"));
    EXPECT_EQ(host_.pw, kept);

    // Off in administration mode: unlocked and the password discarded.
    host_.mode = true;
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(host_.mode);
    EXPECT_TRUE(host_.pw.isEmpty());
    EXPECT_TRUE(read(SettingsIds::AdminPassword).isEmpty());
    EXPECT_EQ(read(SettingsIds::PasswordProtectionOn), QStringLiteral("0"));

    // On, then the sheet cancelled: no password, so the library stays unprotected.
    {
        Script script({sheet(QString(), "button2")});
        box->click();
        EXPECT_TRUE(script.done());
    }
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(host_.mode);
    EXPECT_EQ(read(SettingsIds::PasswordProtectionOn), QStringLiteral("0"));
}

}  // namespace
