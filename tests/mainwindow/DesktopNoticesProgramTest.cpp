// The commands that hand something to the desktop, on the program as main() builds it, on a
// desktop that has nothing to do it with: xdg-open finds no program for the address (it ends
// with status 3), no file manager answers, no speech engine speaks. Each command says so in a
// notice instead of doing nothing.
#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtextForm.h"
#include "platform/system/SpeechOutput.h"
#include "support/WindowInFront.h"

namespace {

// The desktop's opener, as a desktop without browser, mail program or file manager has it:
// an xdg-open that finds nothing to open an address with, first in PATH for the test's time.
struct DesktopWithoutPrograms {
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    DesktopWithoutPrograms() {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(
            "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
            "exit 3\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        platform::setSpeakerForTesting([](const QString&) { return false; });
    }
    ~DesktopWithoutPrograms() {
        qputenv("PATH", path);
        platform::setSpeakerForTesting(nullptr);
    }
};

// Every notice shown is read and answered with its OK, whichever form the alert takes.
struct NoticesRead {
    QStringList shown;
    QTimer timer;
    NoticesRead() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown << box->text() + u'\n' + box->informativeText();
                box->defaultButton() ? box->defaultButton()->click() : box->accept();
            } else if (auto* themed = qobject_cast<bigtextForm*>(modal)) {
                shown << themed->Label1->text();
                themed->done(2);
            }
        });
        timer.start(20);
    }
};

class DesktopNoticesProgram : public TonesProgram {
  protected:
    int trackCount() const override { return 1; }
    bool queueTracks() const override { return false; }
};

TEST_F(DesktopNoticesProgram, EachCommandSaysWhatTheDesktopLacks) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")))
        GTEST_SKIP() << "this desktop's file manager would show the file";
    DesktopWithoutPrograms desktop;
    NoticesRead notices;
    // The library's track selected, as a click on its row selects it (again before each
    // command: the notice before it took the focus).
    const auto selectTrack = [&] {
        if (!waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 10000))
            return false;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 30000)) return false;
        focus(library);
        int y = 0;
        while (y < library->height() && library->slotAt(y) != 1) ++y;
        QTest::mouseClick(library, Qt::LeftButton, {}, QPoint(40, y + 2));
        settle();
        return w->currentSelectedRecord == tracks[0];
    };

    const struct {
        const char* command;
        const char* said;
    } cases[] = {
        {"HelpKelvaraFAQ", "Kelvara could not open the page: this desktop has no web browser."},
        {"HelpVisitKelvara", "Kelvara could not open the page: this desktop has no web browser."},
        {"HelpTechSupport", "Kelvara could not start a mail: this desktop has no mail program."},
        {"FileShowFile",
         "Kelvara could not show \u201Ctone0.wav\u201D: this desktop has no file manager"},
        {"PlaybackAnnounceSelection",
         "Kelvara cannot announce the selection: this desktop has no speech service."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        notices.shown.clear();
        ASSERT_TRUE(selectTrack()) << w->currentSelectedRecord;
        ASSERT_TRUE(enableMenuItemsInFront(w));
        QAction* item = Menu::instance().item(QString::fromLatin1(c.command));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        const QString said = QString::fromUtf8(c.said);
        EXPECT_TRUE(waitUntil(
            [&] { return !notices.shown.isEmpty() && notices.shown.front().startsWith(said); },
            30000))
            << notices.shown.join(u'|').toStdString();
    }
}

}  // namespace
