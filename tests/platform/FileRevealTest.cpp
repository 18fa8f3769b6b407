// "Show in file manager" asks the desktop's FileManager1 service: a private bus with a fake
// service shows what the call carries, and one without it what happens instead.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include "platform/system/DesktopOpening.h"
#include "platform/system/FileReveal.h"
#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

namespace {

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
  public:
    QList<QStringList> shown;
  public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown.append(uris); }
};

}  // namespace

TEST(FileReveal, ShowItemsCarriesTheFileAsOneUrlWhateverItsName) {
    PrivateBus bus;
    if (const QString why = bus.useAsSessionBus(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    FakeFileManager fake;
    ASSERT_TRUE(bus.serve(&fake, QStringLiteral("/org/freedesktop/FileManager1"),
                          QStringLiteral("org.freedesktop.FileManager1")));

    const QString paths[] = {
        QStringLiteral("/music/Live, Loud,and Late.mp3"),
        QStringLiteral("/music/a,b/Café \"quoted\" 100%.wav"),
        QStringLiteral("/music/plain.mp3"),
    };
    for (const QString& path : paths) {
        fake.shown.clear();
        platform::revealFile(path);
        ASSERT_TRUE(waitUntil([&] { return !fake.shown.isEmpty(); }, 30000)) << path.toStdString();
        ASSERT_EQ(fake.shown.front().size(), 1) << path.toStdString();
        EXPECT_EQ(QUrl(fake.shown.front().front()).toLocalFile(), path);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
}

// A session bus where no file manager answers: the file's folder goes to the desktop's
// opener, and when that cannot open it either, the caller hears of it.
TEST(FileReveal, WithoutAFileManagerTheFolderIsOpenedOrTheFailureSaid) {
    PrivateBus bus;
    if (const QString why = bus.useAsSessionBus(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const bool opens : {true, false}) {
        QList<QUrl> asked;
        platform::setDesktopOpenerForTesting([&](const QUrl& address) {
            asked << address;
            return opens;
        });
        bool failed = false;
        platform::revealFile(QStringLiteral("/music/a folder/song.mp3"), [&] { failed = true; });
        EXPECT_TRUE(waitUntil([&] { return !asked.isEmpty(); }, 30000)) << opens;
        EXPECT_EQ(asked.value(0).toLocalFile(), QStringLiteral("/music/a folder")) << opens;
        EXPECT_EQ(failed, !opens);
    }
    platform::setDesktopOpenerForTesting(nullptr);
}

#include "FileRevealTest.moc"
