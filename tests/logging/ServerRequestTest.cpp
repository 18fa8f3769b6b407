// The server request language: item values, destinations with their own accounts, the
// expansion in URL and JSON form, the clean-up of empty parameters and the TCP escapes.
#include <gtest/gtest.h>

#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/server/ServerRequest.h"

using namespace serverlog;

namespace {

// The made-up record of the worked examples: Blue Morning by Ana Silva, 2021, Pop.
struct ServerRequestLibrary {
    ServerRequestLibrary() {
        auto owned = std::make_unique<zuDb>();
        db = owned.get();
        zuDbMod::setZuData(std::move(owned));
        record = db->newRecord();
        db->title(record, 0, QStringLiteral("Blue Morning"));
        db->artist(record, 0, QStringLiteral("Ana"));
        db->artistLast(record, 0, QStringLiteral("Silva"));
        db->year(record, 0, QStringLiteral("2021"));
        db->categories(record, 0, QStringLiteral("Pop"));
        db->bpm(record, 0, QStringLiteral("0.0"));
    }
    ~ServerRequestLibrary() { zuDbMod::setZuData(nullptr); }
    zuDb* db;
    std::int64_t record;
};

bool notAStream(const QString&) { return false; }

bool isAddress(const QString& title) { return title.startsWith(QLatin1String("http://")); }

QString expanded(const ServerRequestLibrary& lib, const QString& address) {
    const ServerItemValues values = serverItemValues(*lib.db, lib.record, false, notAStream);
    return cleanServerRequest(expandServerRequest(address, values, {}, {}, {}));
}

TEST(ServerRequest, ValuesAndTheNowPlayingText) {
    ServerRequestLibrary lib;
    EXPECT_EQ(serverItemValues(*lib.db, lib.record, false, notAStream).nowPlaying,
              QStringLiteral("Ana Silva - Blue Morning"));
    // A tab or line break between words is a blank, as in every text the program writes.
    lib.db->title(lib.record, 0, QStringLiteral(" Blue\tMorning\n"));
    EXPECT_EQ(serverItemValues(*lib.db, lib.record, false, notAStream).nowPlaying,
              QStringLiteral("Ana Silva - Blue Morning"));
    const ServerItemValues talk = serverItemValues(*lib.db, -1, false, notAStream);
    EXPECT_EQ(talk.nowPlaying, QStringLiteral("Talk Break"));
    EXPECT_EQ(talk.lengthSeconds, QStringLiteral("60"));
    lib.db->title(lib.record, 0, QStringLiteral("http://stream.example/live"));
    lib.db->artist(lib.record, 0, QString());
    lib.db->artistLast(lib.record, 0, QString());
    EXPECT_EQ(serverItemValues(*lib.db, lib.record, false, isAddress).nowPlaying,
              QStringLiteral("Live Feed"));

    // The stream's own record while it plays: the song record 0 holds is sent, not Live Feed;
    // the stream's record stays for the artist before it and the record's own values.
    lib.db->title(0, 0, QStringLiteral("Night Drive"));
    lib.db->artist(0, 0, QStringLiteral("Kay"));
    lib.db->year(0, 0, QStringLiteral("1999"));
    lib.db->artist(lib.record, 0, QStringLiteral("Radio One"));
    const ServerItemValues live = serverItemValues(*lib.db, lib.record, true, isAddress);
    EXPECT_EQ(live.title, QStringLiteral("Night Drive"));
    EXPECT_EQ(live.artist, QStringLiteral("Kay"));
    EXPECT_EQ(live.lengthSeconds, QStringLiteral("240"));
    EXPECT_EQ(live.nowPlaying, QStringLiteral("Radio One - Night Drive"));
    EXPECT_EQ(live.year, QStringLiteral("2021"));
    EXPECT_EQ(live.record, lib.record);
    lib.db->artist(lib.record, 0, QString());
    lib.db->title(0, 0, QStringLiteral("http://stream.example/live"));
    EXPECT_EQ(serverItemValues(*lib.db, lib.record, true, isAddress).title,
              QStringLiteral("Live Feed"));
}

TEST(ServerRequest, UrlFormEncodesAndTheCleanUpDropsEmptyParameters) {
    ServerRequestLibrary lib;
    EXPECT_EQ(
        expanded(lib, QStringLiteral("192.0.2.10/np?t=%Title%&a=%Artist%&al=%Album%&y=%Year%")),
        QStringLiteral("192.0.2.10/np?t=Blue%20Morning&a=Ana%20Silva&y=2021"));
    EXPECT_EQ(cleanServerRequest(QStringLiteral("np?t=&a=Ana%20Silva&al=")),
              QStringLiteral("np?a=Ana%20Silva"));
    lib.db->title(lib.record, 0, QStringLiteral("50%Year%/x"));
    EXPECT_EQ(expanded(lib, QStringLiteral("h/?t=%title%")),
              QStringLiteral("h/?t=50%25Year%25%2Fx"));
}

TEST(ServerRequest, JsonFormQuotesAndEscapesTheValues) {
    ServerRequestLibrary lib;
    lib.db->title(lib.record, 0, QStringLiteral("Say \"Hi\""));
    const QList<ServerDestination> d = parseServerDestinations(
        QStringLiteral("tcp://192.0.2.10:5000/{\"title\":%Title%,\"artist\":%Artist%}\\json\\r"),
        {}, {});
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].scheme, QStringLiteral("tcp"));
    EXPECT_EQ(d[0].port, 5000);
    const QString text = expandServerRequest(
        d[0].address, serverItemValues(*lib.db, lib.record, false, notAStream), {}, {}, {});
    EXPECT_EQ(text,
              QStringLiteral(
                  "192.0.2.10:5000/{\"title\":\"Say \\\"Hi\\\"\",\"artist\":\"Ana Silva\"}\\r"));
    EXPECT_EQ(decodeTcpMessage(text.section(u'/', 1)),
              QStringLiteral("{\"title\":\"Say \\\"Hi\\\"\",\"artist\":\"Ana Silva\"}\r\n"));
}

TEST(ServerRequest, EachDestinationTakesItsOwnAccountByFieldNumber) {
    const QList<ServerDestination> two = parseServerDestinations(
        QStringLiteral("http://192.0.2.10/a?x=%Title%, telnet://192.0.2.11:23/%NowPlaying%\\r"),
        QStringLiteral("ann,bob"), QStringLiteral("pa,pb"));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].user, QStringLiteral("ann"));
    EXPECT_EQ(two[1].scheme, QStringLiteral("tcp"));
    EXPECT_EQ(two[1].user, QStringLiteral("bob"));
    EXPECT_EQ(two[1].password, QStringLiteral("pb"));

    const QList<ServerDestination> gap = parseServerDestinations(
        QStringLiteral("a,,b,c,d"), QStringLiteral("u1,u2,u3"), QStringLiteral("p1"));
    ASSERT_EQ(gap.size(), 2);  // the fourth and fifth are ignored
    EXPECT_EQ(gap[1].address, QStringLiteral("b"));
    EXPECT_EQ(gap[1].user, QStringLiteral("u3"));
    EXPECT_EQ(gap[1].password, QString()) << "never another destination's password";
}

TEST(ServerRequest, DelayCodeAndLineBreaks) {
    EXPECT_DOUBLE_EQ(serverDelaySeconds(QStringLiteral("a/%Delay=05%?x=1")), 5.0);
    EXPECT_DOUBLE_EQ(serverDelaySeconds(QStringLiteral("a/?x=1")), 0.0);
    // The code is found and taken out in any letter case.
    EXPECT_DOUBLE_EQ(serverDelaySeconds(QStringLiteral("a/%delay=2.5%?x=1")), 2.5);
    EXPECT_EQ(parseServerDestinations(QStringLiteral("a/%DELAY=2%?x=1"), {}, {})[0].address,
              QStringLiteral("a/?x=1"));
    const QList<ServerDestination> d =
        parseServerDestinations(QStringLiteral("host/p?\n  x=%Delay=5%%Title%%Delay=9%"), {}, {});
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].address, QStringLiteral("host/p?x=%Title%%Delay=9%"));
}

TEST(ServerRequest, TcpEscapes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"x\\CR", "x\r"},
        {"a\\LFb\\CRLF", "a\nb\r\n"},
        {"Rock%20%26%20Roll!\\alphanum", "Rock  Roll"},
        {"Caf%C3%A9\\ASCII", "Cafe"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTcpMessage(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
