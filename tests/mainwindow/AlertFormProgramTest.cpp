// The form of the shared alert on the program as main() builds it: a command's notice shows
// in the platform's own message box on a system whose version value is 11 or more, or 10.14
// or more while the program is drawn dark (as it always is), and in the themed form before.
// The program's own system version value, whatever the kernel, takes the platform's form.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/bigtextForm.h"
#include "core/encodedecode_state.h"
#include "support/OpenedProgram.h"
#include "support/ScopedFrontWindow.h"

namespace {

// Help > Check For Updates, answered by whichever form shows: "platform" or "themed"; the
// platform box's words (its text and its details) go to `text`.
QString formOfTheUpdateNotice(form1* window, QString* text = nullptr) {
    QString form;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            form = QStringLiteral("platform");
            if (text) *text = box->text() + u'\n' + box->informativeText();
            box->buttons().front()->click();
        } else if (auto* themed = qobject_cast<bigtextForm*>(modal)) {
            form = QStringLiteral("themed");
            themed->done(2);
        }
    });
    answer.start(50);
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(window);
    menu.enableItems();
    QAction* updates = menu.item(QStringLiteral("HelpCheckForUpdates"));
    if (updates) updates->trigger();
    return form;
}

TEST(AlertFormProgram, TheSystemVersionChoosesTheForm) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    const double version = encodedecode::macOSVersion();
    EXPECT_EQ(version, encodedecode::kSystemVersion);
    QString notice;
    EXPECT_EQ(formOfTheUpdateNotice(opened.window, &notice), QStringLiteral("platform"));
    // No package ships: the notice says how the program is really built, installed and updated.
    EXPECT_TRUE(notice.contains(QStringLiteral("does not update itself"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("scripts/run"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("cmake --install"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("package"))) << notice.toStdString();
    struct Case {
        double version;
        const char* form;
    };
    for (const Case c : {Case{11.0, "platform"}, Case{10.14, "platform"}, Case{10.13, "themed"}}) {
        encodedecode::setmacOSVersion(c.version);
        EXPECT_EQ(formOfTheUpdateNotice(opened.window), QString::fromLatin1(c.form)) << c.version;
    }
    encodedecode::setmacOSVersion(version);
}

}  // namespace
