// System activities: one slot per reason (begin replaces, end without begin does nothing,
// "all" ends everything), and the desktop side against fake logind and screensaver services
// on a private bus: the logind descriptor is held while the activity lasts, the video reason
// also keeps the display on, and without logind the screensaver service stands in.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QThread>

#include "platform/system/ActivityInhibitor.h"
#include "platform/system/SystemActivity.h"
#include "support/CountingInhibitor.h"
#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

TEST(SystemActivity, EachReasonHoldsAtMostOneActivity) {
    using platform::SystemActivity;
    CountingInhibitor desktop;
    SystemActivity activity(desktop);

    activity.update(SystemActivity::kEvents, false);  // an end with no begin
    activity.update(9, true);                         // no such reason
    EXPECT_EQ(desktop.reasons.size(), 0);

    activity.update(SystemActivity::kPlayback, true);
    activity.update(SystemActivity::kPlayback, true);  // replaces the first
    EXPECT_EQ(desktop.live, 1);
    activity.update(SystemActivity::kPlayback, false);
    activity.update(SystemActivity::kPlayback, false);
    EXPECT_EQ(desktop.live, 0);
    EXPECT_FALSE(activity.held(SystemActivity::kPlayback));

    activity.update(SystemActivity::kEvents, true);
    activity.update(SystemActivity::kPlaythru, true);
    activity.update(SystemActivity::kVideo, true);
    EXPECT_EQ(desktop.live, 3);
    activity.update(SystemActivity::kAll, true);  // ends all, begins none
    EXPECT_EQ(desktop.live, 0);

    EXPECT_EQ(desktop.reasons, QStringList({"Playlist is playing", "Playlist is playing",
                                            "Playlist Events are enabled", "Mic Play-thru is on",
                                            "Presenting a video"}));
    EXPECT_EQ(desktop.displays, QList<bool>({false, false, false, false, true}));
}

namespace {

// logind's manager: hands out the write end of a pipe and keeps the read end, which reads
// end-of-file once the program has closed its copy.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
  public:
    ~FakeLogind() override {
        for (int fd : readEnds) ::close(fd);
    }
    QStringList calls;
    QList<int> readEnds;
    bool released(int index) const {
        pollfd p{readEnds.at(index), POLLIN, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLIN));
    }
  public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode) {
        calls << (what + "|" + who + "|" + why + "|" + mode);
        int ends[2];
        if (::pipe(ends) != 0) return {};
        readEnds << ends[0];
        QDBusUnixFileDescriptor handed(ends[1]);  // a copy travels; ours closes now
        ::close(ends[1]);
        return handed;
    }
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    QStringList calls;
    QList<uint> released;
  public slots:
    uint Inhibit(const QString& who, const QString& why) {
        calls << (who + "|" + why);
        return 70u + uint(calls.size());
    }
    void UnInhibit(uint cookie) { released << cookie; }
};

// A bus of the test's own, whose fake services answer on a thread of their own (the program
// calls them and waits for the answer).
struct ServiceBus {
    PrivateBus bus;
    QString& address = bus.address;
    QThread services;
    QList<QObject*> owned;  // the fake services, deleted once their thread has ended
    ServiceBus() {
        if (!address.isEmpty()) services.start();
    }
    ~ServiceBus() {
        services.quit();
        services.wait();
        qDeleteAll(owned);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }
    QDBusConnection fake() {
        return QDBusConnection::connectToBus(address, QStringLiteral("fake"));
    }
    QDBusConnection program() {
        return QDBusConnection::connectToBus(address, QStringLiteral("program"));
    }
    bool offer(QObject* service, const QString& path, const QString& name) {
        owned << service;
        service->moveToThread(&services);
        QDBusConnection connection = fake();
        return connection.registerObject(path, service, QDBusConnection::ExportAllSlots) &&
               connection.registerService(name);
    }
};

}  // namespace

TEST(ActivityInhibitor, HoldsTheLogindDescriptorWhileActiveAndKeepsTheDisplayOnForVideo) {
    ServiceBus bus;
    if (bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    auto* logind = new FakeLogind;
    auto* screensaver = new FakeScreenSaver;
    ASSERT_TRUE(bus.offer(logind, "/org/freedesktop/login1", "org.freedesktop.login1"));
    ASSERT_TRUE(
        bus.offer(screensaver, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"));

    platform::ActivityInhibitor desktop(bus.program(), bus.program());
    {
        platform::SystemActivity activity(desktop);
        activity.update(platform::SystemActivity::kPlayback, true);
        EXPECT_EQ(logind->calls, QStringList({"sleep:idle|Kelvara|Playlist is playing|block"}));
        EXPECT_TRUE(screensaver->calls.isEmpty());
        ASSERT_EQ(logind->readEnds.size(), 1);
        EXPECT_FALSE(logind->released(0));

        activity.update(platform::SystemActivity::kVideo, true);
        EXPECT_EQ(screensaver->calls, QStringList({"Kelvara|Presenting a video"}));

        activity.update(platform::SystemActivity::kPlayback, false);
        EXPECT_TRUE(logind->released(0));
        EXPECT_FALSE(logind->released(1));
    }
    // Ending the video activity (with the slots) gives back its descriptor and its cookie.
    EXPECT_TRUE(logind->released(1));
    ASSERT_TRUE(waitUntil([&] { return screensaver->released.size() == 1; }, 5000));
    EXPECT_EQ(screensaver->released.front(), 71u);
}

TEST(ActivityInhibitor, WithoutLogindTheScreensaverServiceStandsIn) {
    ServiceBus bus;
    if (bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    auto* screensaver = new FakeScreenSaver;
    ASSERT_TRUE(
        bus.offer(screensaver, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"));
    platform::ActivityInhibitor desktop(bus.program(), bus.program());
    std::unique_ptr<platform::HeldActivity> held = desktop.begin("Playlist is playing", false);
    EXPECT_FALSE(held->holdsSleepBlock());
    EXPECT_TRUE(held->holdsScreensaverCookie());
    EXPECT_EQ(screensaver->calls, QStringList({"Kelvara|Playlist is playing"}));
    held.reset();
    ASSERT_TRUE(waitUntil([&] { return screensaver->released.size() == 1; }, 5000));
}

#include "SystemActivityTest.moc"
