// Keeping the display awake goes through the desktop's screensaver service: a private bus
// with a fake service shows the inhibit taken while a video is presented and given back after.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>

#include "platform/video/VideoPresentation.h"
#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

namespace {

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    int inhibits = 0;
    QList<uint> released;
  public slots:
    uint Inhibit(const QString&, const QString&) { return 40u + uint(++inhibits); }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

}  // namespace

TEST(VideoPresentation, HoldsTheScreensaverInhibitOnlyWhilePresenting) {
    PrivateBus bus;
    if (const QString why = bus.useAsSessionBus(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    FakeScreenSaver fake;
    ASSERT_TRUE(bus.serve(&fake, QStringLiteral("/org/freedesktop/ScreenSaver"),
                          QStringLiteral("org.freedesktop.ScreenSaver")));

    platform::VideoPresentationDefaults presentation;
    presentation.setPresentingVideo(true);
    presentation.setPresentingVideo(true);  // a second call takes no second inhibit
    ASSERT_TRUE(waitUntil([&] { return fake.inhibits == 1; }, 5000));
    EXPECT_TRUE(presentation.presentingVideo());

    // Ended at once: the cookie that was given comes back.
    presentation.setPresentingVideo(false);
    ASSERT_TRUE(waitUntil([&] { return fake.released.size() == 1; }, 5000));
    EXPECT_EQ(fake.released.front(), 41u);

    // Ended before the answer arrived: the late cookie is given back too.
    presentation.setPresentingVideo(true);
    presentation.setPresentingVideo(false);
    ASSERT_TRUE(waitUntil([&] { return fake.released.size() == 2; }, 5000));
    EXPECT_EQ(fake.released.back(), 42u);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
}

#include "VideoPresentationTest.moc"
