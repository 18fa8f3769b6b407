// The library sync between stations over real UDP sockets on 127.0.0.1: the datagrams'
// signature and freshness, two stations that find each other and link (or unlink when they
// see different libraries), a save on one that the other reloads in the reload's order, and
// the forged, replayed and flooded requests that change nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <memory>
#include <optional>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "network/LibraryReloadTarget.h"
#include "network/LibrarySync.h"
#include "network/SyncDatagram.h"
#include "network/network1.h"
#include "support/WaitUntil.h"

namespace {

using network::AutoDiscovery;
using network::LibrarySync;
namespace sync = network::sync;

// Every station in these tests signs and checks with this key. A datagram made with another one
// stands for a sender outside the group.
const QByteArray kKey = QByteArrayLiteral("the station group's shared secret");

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// Puts a fresh MAC on a changed body, to show that fields are checked beyond the MAC.
QByteArray resigned(QByteArray bytes, const QByteArray& key) {
    // The MAC is the last 32 bytes, the size of a SHA-256 result. The new one covers whatever is
    // left, so the datagram passes the signature check and only a check of its fields can still
    // drop it.
    bytes.chop(32);
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(bytes);
    return bytes + mac.result();
}

// One datagram goes through encode and decode with the same key and must come back field by field.
// Then each table row spoils the bytes or the key in one way, and decode must return nothing.
// Input that encode refuses gives empty bytes, not an error.
TEST(SyncDatagram, SignedDatagramsRoundTripAndEveryOtherFormIsDropped) {
    // The data holds a tab and two bytes outside ASCII, so the comparison below also shows that
    // data travels as raw bytes.
    const sync::Datagram sent{sync::kLibraryAnswer, QStringLiteral("station-a"), 1234567,
                              QByteArrayLiteral("b\t1.0\tdigest \xc3\xa9")};
    const QByteArray bytes = sync::encode(sent, kKey);
    ASSERT_FALSE(bytes.isEmpty());
    const std::optional<sync::Datagram> back = sync::decode(bytes, kKey);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message, sent.message);
    EXPECT_EQ(back->sender, sent.sender);
    EXPECT_EQ(back->stamp, sent.stamp);
    EXPECT_EQ(back->data, sent.data);

    // Works on a copy, so the good datagram stays intact for the other rows. One flipped bit is
    // the smallest change the MAC has to catch.
    auto flipped = [&](qsizetype at) {
        QByteArray b = bytes;
        b[at] = char(b[at] ^ 0x01);
        return b;
    };
    QByteArray otherMagic = bytes, otherVersion = bytes, trailing = bytes;
    // These offsets follow the header's layout: the magic starts at byte 0, the version is byte 4,
    // and byte 6 belongs to the message number. If encode's layout changes, they must change with
    // it.
    otherMagic[0] = 'X';
    otherVersion[4] = 2;
    // The extra byte goes just before the MAC. resigned() then strips the MAC alone and signs the
    // extra byte too, so the decoder has to notice that the body is longer than its fields.
    trailing.insert(bytes.size() - 32, 'x');
    const struct {
        const char* what;
        QByteArray bytes;
        QByteArray key;
    } dropped[] = {
        {"another group's secret", bytes, QByteArrayLiteral("another group")},
        {"no secret", bytes, QByteArray()},
        {"a changed message number", flipped(6), kKey},
        {"a changed data byte", flipped(bytes.size() - 33), kKey},
        {"a changed MAC", flipped(bytes.size() - 1), kKey},
        {"cut short", bytes.left(bytes.size() - 1), kKey},
        {"nothing but a MAC", bytes.right(32), kKey},
        {"another magic, signed", resigned(otherMagic, kKey), kKey},
        {"another version, signed", resigned(otherVersion, kKey), kKey},
        {"a byte past the data, signed", resigned(trailing, kKey), kKey},
        {"too long for one datagram", QByteArray(2000, 'K'), kKey},
    };
    for (const auto& c : dropped) EXPECT_FALSE(sync::decode(c.bytes, c.key)) << c.what;

    EXPECT_TRUE(sync::encode({1, QString(), 1, {}}, kKey).isEmpty()) << "a sender is named";
    EXPECT_TRUE(sync::encode({1, QStringLiteral("a"), 1, QByteArray(1500, 'd')}, kKey).isEmpty())
        << "one datagram, no fragments";
}

// Covers both ends of replay protection: the source must hand out rising stamps whatever the clock
// does, and the guard must take each sender's stamps only upwards and near its own time.
TEST(SyncDatagram, TheReplayGuardTakesEachSendersStampsOnlyRisingAndFresh) {
    const qint64 t = 1'800'000'000'000;
    sync::StampSource stamps;
    // The lower bound for the next two stamps. With the clock five seconds back, a stamp taken
    // from the time alone would fall below it.
    const quint64 first = stamps.next(t);
    EXPECT_GT(stamps.next(t), first) << "stamps rise within one millisecond";
    EXPECT_GT(stamps.next(t - 5000), first) << "and when the clock steps back";

    sync::ReplayGuard guard;
    // A stamp is the time in milliseconds times 1000, plus a count within that millisecond. For t
    // this gives 1,800,000,000,000,000, and at(t, 1) is one higher.
    const auto at = [](qint64 ms, int count = 0) { return quint64(ms) * 1000 + count; };
    const struct {
        const char* what;
        const char* sender;
        quint64 stamp;
        bool accepted;
    } cases[] = {
        {"a fresh datagram", "a", at(t), true},
        {"the same datagram again", "a", at(t), false},
        {"the next from the same sender", "a", at(t, 1), true},
        {"an earlier one, sent late", "a", at(t - 10), false},
        {"another sender's older stamp", "b", at(t - 1000), true},
        {"recorded three minutes ago", "c", at(t - 180'000), false},
        {"from three minutes ahead", "d", at(t + 180'000), false},
        {"within the window", "e", at(t + 60'000), true},
    };
    // The guard remembers between rows, so their order matters. Sender a is at t plus one count
    // when its stamp from 10 ms earlier arrives: fresh, but lower, so refused. Sender b's stamp is
    // a full second older than a's and still passes, because each sender is judged by its own
    // stamps.
    for (const auto& c : cases)
        EXPECT_EQ(guard.accept(QString::fromLatin1(c.sender), c.stamp, t), c.accepted) << c.what;
}

// The main window's side of a reload, recorded; dbLoad reads the shared "library" file.
struct FakeWindow final : network::LibraryReloadTarget {
    // LinkedPair gives both windows the same path. A Station made on its own leaves it empty, and
    // dbLoad then opens nothing and leaves loaded as it was.
    QString libraryFile;
    QByteArray loaded;
    QStringList steps;
    bool events = true;
    int saves = 0;
    void setAtStartup(bool on) override { steps << (on ? "startup on" : "startup off"); }
    bool eventsEnabled() override { return events; }
    // The value is kept as well as recorded, so eventsEnabled() answers with the last state set.
    void setEventsEnabled(bool on) override {
        events = on;
        steps << (on ? "events on" : "events off");
    }
    // The reload runs inside this call, so the steps it records land between "playlist kept" and
    // "playlist restored".
    void keepPlaylistAcross(const std::function<void()>& reload) override {
        steps << "playlist kept";
        reload();
        steps << "playlist restored";
    }
    // Reads the file at the moment of the call, so loaded shows what lay on disk when the reload
    // came.
    void dbLoad() override {
        steps << "library loaded";
        QFile file(libraryFile);
        if (file.open(QIODevice::ReadOnly)) loaded = file.readAll();
    }
    void eventsLoad() override { steps << "events list loaded"; }
    void redisplayLibrary() override { steps << "library shown"; }
    // Counts the call and reports success but writes nothing. A test that needs new library
    // content must write the file itself.
    bool saveLibrary() override {
        ++saves;
        return true;
    }
};

// One station: its window, its sync bound to its own port on 127.0.0.1.
struct Station {
    // Declared before sync, which holds its address: the window is built first and destroyed last.
    FakeWindow window;
    LibrarySync sync{&window};
    int reloads = 0;
    // The handler for reloaded captures this, so a Station must stay where it was built.
    // LinkedPair therefore holds its two through pointers.
    Station(const QString& id, const QString& name, const QByteArray& library,
            QList<AutoDiscovery::Endpoint> peers = {}) {
        // Both sources are set before initAuto opens the socket, so no datagram can be handled
        // without them. The fingerprint decides linking: equal ones link, different ones do not.
        sync.systemNameSource = [name] { return name; };
        sync.fingerprintSource = [library] { return library; };
        QObject::connect(&sync, &LibrarySync::reloaded, [this] { ++reloads; });
        AutoDiscovery::Options o;
        o.bind = QHostAddress::LocalHost;
        // Port 0 lets the system pick a free port, so several stations can run side by side on one
        // address. With no group address given, a station finds its first contact through peers.
        o.port = 0;
        o.group = QHostAddress();
        o.peers = std::move(peers);
        o.key = kKey;
        o.id = id;
        o.version = QStringLiteral("3.1.0");
        QString error;
        started = sync.initAuto(o, &error);
        EXPECT_TRUE(started) << error.toStdString();
    }
    // Valid only after initAuto has bound the socket, since the real port is not known earlier.
    AutoDiscovery::Endpoint at() const {
        return {QHostAddress::LocalHost, sync.AutoDiscovery1.port()};
    }
    // Returns a copy, or nothing when this station has not heard from that id. Being a member does
    // not mean being linked.
    std::optional<AutoDiscovery::Member> member(const QString& id) const {
        for (const AutoDiscovery::Member& m : sync.AutoDiscovery1.members())
            if (m.id == id) return m;
        return std::nullopt;
    }
    bool linkedTo(const QString& id) const {
        const std::optional<AutoDiscovery::Member> m = member(id);
        return m && m->linked;
    }
    // Although it stands last, this default is set before the constructor's body runs, so the
    // result of initAuto is not overwritten.
    bool started = false;
};

// Two stations that see one library: the second, told where the first is, announces itself
// and asks; the answer links them both.
struct LinkedPair {
    // Declared first so that the folder is removed only after both stations are gone.
    QTemporaryDir folder;
    std::unique_ptr<Station> a, b;
    LinkedPair() {
        // A must be running before B is made, because B's peer list takes the port A was given.
        a = std::make_unique<Station>(QStringLiteral("A"), QStringLiteral("Studio A"), "lib 1");
        b = std::make_unique<Station>(QStringLiteral("B"), QStringLiteral("Studio B"), "lib 1",
                                      QList<AutoDiscovery::Endpoint>{a->at()});
        const QString library = folder.filePath(QStringLiteral("library"));
        a->window.libraryFile = b->window.libraryFile = library;
    }
    // Each station keeps its own view of the link, so both are checked. A reload sent by A counts
    // at B only if B holds A as linked.
    bool linked() {
        return waitUntil([&] { return a->linkedTo(QStringLiteral("B")) && b->linkedTo("A"); });
    }
};

// Follows one save all the way: discovery, link, the save on A, the reload on B, B's answer, and
// the end of A's wait.
TEST(LibrarySync, TwoStationsFindEachOtherLinkAndASaveOnOneReloadsTheOther) {
    UiServicesDouble ui;
    LinkedPair pair;
    ASSERT_TRUE(pair.a->started && pair.b->started);
    ASSERT_TRUE(pair.linked());
    EXPECT_EQ(pair.a->member(QStringLiteral("B"))->name, QStringLiteral("Studio B"));
    EXPECT_EQ(pair.b->member(QStringLiteral("A"))->name, QStringLiteral("Studio A"));

    // Station A changes the shared library and asks the linked stations to reload it.
    QFile library(pair.a->window.libraryFile);
    // The content must be written and closed before the request goes out, since B reads this file
    // as soon as it reloads.
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    library.write("a track added on A");
    library.close();
    pair.a->sync.callSyncedToReload();
    // Checked with no turn of the event loop in between, so the save has to happen within the call
    // itself.
    EXPECT_EQ(pair.a->window.saves, 1);
    ASSERT_TRUE(waitUntil([&] { return pair.b->reloads == 1; }, 30000));
    EXPECT_EQ(pair.b->window.loaded, QByteArrayLiteral("a track added on A"));
    // The order is the rule here: events are off before the library is replaced and come back on
    // only after the playlist is restored, and the startup state encloses everything, the
    // redisplay included.
    EXPECT_EQ(pair.b->window.steps,
              QStringList({"startup on", "events off", "playlist kept", "library loaded",
                           "events list loaded", "playlist restored", "events on", "library shown",
                           "startup off"}));
    // 85 follows 86 as the safety copy: one reload, not two.
    QCoreApplication::processEvents();
    EXPECT_EQ(pair.b->reloads, 1);
    EXPECT_EQ(pair.a->reloads, 0);
    // B says it reloaded: A's wait ends with the good news.
    const QString synced =
        QStringLiteral("All systems sharing this Library were synced successfully.");
    ASSERT_TRUE(waitUntil([&] { return ui.alerts.contains(synced); }, 30000))
        << ui.alerts.join('|').toStdString();
    EXPECT_EQ(ui.alerts.count(synced), 1);
    // The wait window is shown once and hidden once; a second pair would mean that the safety copy
    // started another wait.
    EXPECT_EQ(ui.calls.filter(QStringLiteral("wait1.")),
              QStringList({QStringLiteral("wait1.showme(0)"), QStringLiteral("wait1.hideme")}));
}

// A linked station that stays silent: after the time-out the wait ends, and the question
// names it.
TEST(LibrarySync, ASyncNamesTheStationsThatDidNotAnswer) {
    UiServicesDouble ui;
    LinkedPair pair;
    // C is told only of A, which is enough, as A is the one that asks for the reload.
    Station c(QStringLiteral("C"), QStringLiteral("Studio C"), "lib 1", {pair.a->at()});
    ASSERT_TRUE(pair.linked());
    // C has to be linked before it stops, because A waits for the stations it holds as linked.
    ASSERT_TRUE(waitUntil([&] { return pair.a->linkedTo(QStringLiteral("C")); }, 30000));
    c.sync.AutoDiscovery1.stop();  // C goes off the network
    pair.a->sync.callSyncedToReload();
    ASSERT_TRUE(waitUntil([&] { return pair.b->reloads == 1; }, 30000));
    // The limit is the sync's own time-out plus five seconds, so it has to follow that constant.
    ASSERT_TRUE(
        waitUntil([&] { return !ui.alerts.isEmpty(); }, LibrarySync::kReloadErrorTimeOutMs + 5000));
    // The whole list is compared: exactly one message, naming C and not B, which answered in time.
    EXPECT_EQ(ui.alerts, QStringList{QStringLiteral("A possible problem has occurred syncing the "
                                                    "systems. The following systems did not "
                                                    "respond yet:\n\nStudio C")});
    EXPECT_EQ(ui.calls.filter(QStringLiteral("wait1.")).constLast(),
              QStringLiteral("wait1.hideme"));
}

TEST(LibrarySync, StationsThatSeeDifferentLibrariesStayUnlinkedAndIgnoreReloads) {
    Station a(QStringLiteral("A"), QStringLiteral("Studio A"), "lib 1");
    Station b(QStringLiteral("B"), QStringLiteral("Studio B"), "lib 2", {a.at()});
    // Both must know each other before the checks below mean anything. The later wait also reads
    // B's entry for A without testing that it exists.
    ASSERT_TRUE(waitUntil([&] { return a.member("B") && b.member("A"); }, 30000));
    // The answer came back and was refused: 4, not 3.
    QCoreApplication::processEvents();
    EXPECT_FALSE(a.linkedTo("B"));
    EXPECT_FALSE(b.linkedTo("A"));
    b.sync.callSyncedToReload();
    // A name announcement is taken from an unlinked member too: B's entry for A changes from
    // "Studio A" to "marker". Waiting for it runs the event loop that serves both stations.
    a.sync.AutoDiscovery1.SendMessageToGroup(sync::kNameAnnounce, QStringLiteral("marker"));
    ASSERT_TRUE(waitUntil([&] { return b.member("A")->name == "marker"; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(a.reloads, 0);
}

// Each step sends its datagrams and then compares B's running total of reloads. The steps build on
// each other through the clock, the link and the time of the last reload, so they cannot be
// reordered.
TEST(LibrarySync, ForgedReplayedAndFloodedReloadRequestsAreDropped) {
    LinkedPair pair;
    ASSERT_TRUE(pair.linked());
    Station& b = *pair.b;
    // One clock for both stations and the sender, moved on to pass the minute.
    qint64 clock = now();
    // The lambdas read clock by reference, so adding to it moves both stations' time at once,
    // without any real waiting.
    b.sync.AutoDiscovery1.setClockForTesting([&clock] { return clock; });
    pair.a->sync.AutoDiscovery1.setClockForTesting([&clock] { return clock; });

    QUdpSocket sender;
    sender.bind(QHostAddress::LocalHost, 0);
    auto sendRaw = [&](const QByteArray& bytes) {
        sender.writeDatagram(bytes, QHostAddress::LocalHost, b.sync.AutoDiscovery1.port());
    };
    // The stamp comes from the shared clock, so a forged datagram is fresh. What sets it apart is
    // the sender's id or the key.
    auto forge = [&](const char* id, int message, const QByteArray& key) {
        sendRaw(sync::encode({message, QString::fromLatin1(id), quint64(clock) * 1000, {}}, key));
    };
    auto fromA = [&](int message) {
        pair.a->sync.AutoDiscovery1.SendMessageToGroup(message, QString());
    };
    // What B has handled so far: a marker from A, sent after the datagrams under test.
    int markers = 0;
    // The marker goes to the same socket as the datagrams before it, so its arrival shows that B
    // has got through them. Each marker has a new number, otherwise an earlier one would end the
    // wait at once. The result is the total so far, not the count for one step.
    auto settle = [&] {
        const QString marker = QStringLiteral("marker %1").arg(++markers);
        pair.a->sync.AutoDiscovery1.SendMessageToGroup(sync::kNameAnnounce, marker);
        EXPECT_TRUE(waitUntil([&] { return b.member("A")->name == marker; }, 30000));
        QCoreApplication::processEvents();
        return b.reloads;
    };

    const struct {
        const char* what;
        std::function<void()> send;
        int reloadsAfter;
    } steps[] = {
        {"signed with another secret", [&] { forge("A", sync::kReload, "not the secret"); }, 0},
        {"from a sender that is not linked", [&] { forge("intruder", sync::kReload, kKey); }, 0},
        {"a forged link, then a reload",
         [&] {
             forge("intruder", sync::kLink, "not the secret");
             forge("intruder", sync::kReload, kKey);
         },
         0},
        {"a linked member's request", [&] { fromA(sync::kReload); }, 1},
        {"a flood within the minute",
         [&] {
             // Thirty seconds after the reload, 50 requests alternate between the two message
             // numbers, 25 of each. None may count, so both numbers share one limit.
             clock += 30'000;
             for (int i = 0; i < 50; ++i) fromA(i % 2 ? sync::kReload : sync::kReloadSafety);
         },
         1},
        {"a request a minute after the last",
         [&] {
             // Now 61 seconds have passed since the last reload but only 31 since the flood. The
             // request counts, so refused requests do not start the minute again.
             clock += 31'000;
             fromA(sync::kReloadSafety);
         },
         2},
    };
    for (const auto& step : steps) {
        step.send();
        EXPECT_EQ(settle(), step.reloadsAfter) << step.what;
    }

    // A request of A's, recorded and sent again a minute later: its stamp was seen already.
    clock += 61'000;
    // The stamp lies 5 counts below the current millisecond: above A's stamps from 61 seconds ago,
    // yet low enough for A's next marker to pass the guard. It is sent from the test's own socket
    // and still counts as A's, because a sender is known by its signed id, not by its port.
    const QByteArray recorded =
        sync::encode({sync::kReload, QStringLiteral("A"), quint64(clock) * 1000 - 5, {}}, kKey);
    sendRaw(recorded);
    EXPECT_EQ(settle(), 3);
    // Moves past the minute first, so that the limit on reloads cannot be what drops the second
    // copy.
    clock += 61'000;
    sendRaw(recorded);
    EXPECT_EQ(settle(), 3) << "replayed";
}

}  // namespace

namespace {

// The network window's texts come from the text table: the web commands' box and its tip,
// the system name's label, the list of the other systems and the list of those sharing this
// library; a system without a stored name is given the default one, and keeps it.
TEST(LibrarySync, TheNetworkWindowsTextsAndItsDefaultSystemName) {
    QTemporaryDir data;
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    ZuPreferences prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    // Declared after prefs, so it runs first on the way out and the global pointer never refers to
    // a destroyed store.
    const auto restorePrefs = qScopeGuard([savedPrefs] { encodedecode::setZuPrefs(savedPrefs); });
    // Must be read before instance(), which creates the window. If an earlier test made it, its
    // default name went to another store and the checks at the end do not apply.
    const bool made = !network::network1::exists();  // made here, with no name stored
    network::network1& net = network::network1::instance();
    auto* form = qobject_cast<QFormLayout*>(net.layout());
    ASSERT_NE(form, nullptr);
    // Gives an empty text when the field has no label in the form, so a missing label shows up as
    // a failed comparison rather than a crash.
    const auto labelOf = [&](QWidget* field) {
        auto* label = qobject_cast<QLabel*>(form->labelForField(field));
        return label ? label->text() : QString();
    };
    const std::pair<const char*, QString> lists[] = {
        {"LibrarySyncPeers", TR::TROtherKelvaraSystemsInNetwork()},
        {"LibrarySharingPeers", TR::TRSystemsSharingThisLibrary()},
    };
    for (const auto& [name, heading] : lists) {
        auto* list = net.findChild<QListWidget*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(labelOf(list), heading) << name;
    }
    EXPECT_EQ(labelOf(net.KelvaraSystemName), QStringLiteral("This Kelvara System Name"));
    EXPECT_EQ(net.EnableWebCommands->text(), QStringLiteral("Enable Web Command Interface"));
    EXPECT_EQ(net.EnableWebCommands->toolTip(), TR::TRKelvaraNetworkWebHelp());

    // The default carries a number of one to three digits, such as "Kelvara System (7)". The
    // comparisons below call the function again, so it has to give the same name each time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Kelvara System \\(\\d{1,3}\\)$"))
                    .match(network::network1::defaultSystemName())
                    .hasMatch())
        << network::network1::defaultSystemName().toStdString();
    if (made) {
        EXPECT_EQ(encodedecode::resRead(SettingsIds::SystemName),
                  network::network1::defaultSystemName());
        EXPECT_EQ(net.KelvaraSystemName->text(), network::network1::defaultSystemName());
    }
}

// A new system name carries this system's own logs folder with it, unless a folder of the
// new name is there already.
TEST(LibrarySync, ANewSystemNameRenamesTheOwnLogsFolderOrIsRefused) {
    UiServicesDouble ui;
    QTemporaryDir data;
    // These paths are global to the process, so they are kept here and put back at the end for the
    // tests that follow.
    const QString savedPath = encodedecode::libpath();
    const QString savedLogs = encodedecode::logsFolder();
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    ZuPreferences prefs(data.filePath(QStringLiteral("prefs.ini")));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    const auto restorePrefs = qScopeGuard([savedPrefs] { encodedecode::setZuPrefs(savedPrefs); });
    encodedecode::setLibpath(data.path());
    const QDir logs(data.filePath(QStringLiteral("Logs")));
    ASSERT_TRUE(logs.mkpath(QStringLiteral("Logs for Old")));
    ASSERT_TRUE(logs.mkpath(QStringLiteral("Logs for Taken")));
    // The logs folder in use and the stored folder name must agree before a rename, as both are
    // expected to move together.
    encodedecode::setLogsFolder(logs.filePath(QStringLiteral("Logs for Old")));
    encodedecode::resWrite(QStringLiteral("Logs for Old"), SettingsIds::SharedLogsFolderName, {},
                           true);
    network::network1& net = network::network1::instance();

    // "Logs for Taken" exists already, so the name is refused with a message and the old folder
    // stays. Otherwise two systems would log into one folder.
    EXPECT_FALSE(net.checkRenameLogsFolder(QStringLiteral("Taken")));
    EXPECT_EQ(
        ui.alerts,
        QStringList({QStringLiteral("The Kelvara System Name is already in use. Please choose a "
                                    "unique name.")}));
    EXPECT_TRUE(logs.exists(QStringLiteral("Logs for Old")));

    // The slash and the colon each become a hyphen in the folder's name, so "Studio 2/B: late"
    // gives "Logs for Studio 2-B- late". The setting and the logs path must both follow, or
    // logging would go on in a folder that is gone.
    EXPECT_TRUE(net.checkRenameLogsFolder(QStringLiteral("Studio 2/B: late")));
    EXPECT_FALSE(logs.exists(QStringLiteral("Logs for Old")));
    EXPECT_TRUE(logs.exists(QStringLiteral("Logs for Studio 2-B- late")));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SharedLogsFolderName),
              QStringLiteral("Logs for Studio 2-B- late"));
    EXPECT_EQ(encodedecode::logsFolder(),
              logs.filePath(QStringLiteral("Logs for Studio 2-B- late")));

    // Logging into the shared "Logs" folder: any name will do, nothing moves.
    encodedecode::resWrite(QString(), SettingsIds::SharedLogsFolderName, {}, true);
    // The same name that was refused above is now accepted, since there is no folder of its own to
    // rename.
    EXPECT_TRUE(net.checkRenameLogsFolder(QStringLiteral("Taken")));
    EXPECT_TRUE(logs.exists(QStringLiteral("Logs for Studio 2-B- late")));

    encodedecode::setLogsFolder(savedLogs);
    encodedecode::setLibpath(savedPath);
}

}  // namespace
