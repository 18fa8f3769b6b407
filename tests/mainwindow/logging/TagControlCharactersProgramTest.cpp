// A track whose tags hold line breaks, a NUL, terminal escapes, DEL, a C1 next-line and a
// right-to-left override, imported from its MP3 through the Import window and played by the
// program as main() builds it: every output read as its reader reads it. NowPlaying.txt and
// its copy are one line (`head -n1` gives the whole file), the pages served over HTTP with the
// token hold no control character, the play log's line keeps its columns, and the metadata a
// server on the loopback receives, over HTTP and over the TCP link, is the same one line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include "../StationProgram.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "logging/playlog/NowPlayingOutputs.h"
#include "network/WebCommandToken.h"
#include "network/network1.h"
#include "support/PlayLogDays.h"
#include "support/TestKeyring.h"
#include "support/WebCommandAnswer.h"

namespace {

// An ID3v2.4 tag of UTF-8 text frames, which may carry any character, NUL among them.
QByteArray syncsafe(quint32 n) {
    const char bytes[] = {char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F),
                          char(n & 0x7F)};
    return QByteArray(bytes, 4);
}
QByteArray textFrame(const char* id, const QString& text) {
    const QByteArray body = '\x03' + text.toUtf8();
    return QByteArray(id) + syncsafe(quint32(body.size())) + QByteArray(2, '\0') + body;
}
QByteArray id3v24(const QByteArray& frames) {
    return QByteArray("ID3\x04\x00\x00", 6) + syncsafe(quint32(frames.size())) + frames;
}

const QString kTitle = QStringLiteral("Ctl2\r\nNul") + QChar(0) +
                       QStringLiteral(
                           "After\x1b[31mRed\x1b[0m\x7f"
                           "Del\u0085Next\u202e"
                           "Back");
// As every writer puts it: the CR LF and the next-line as spaces, the NUL, the escape
// sequences and DEL gone, the override closed at the title's end.
const QString kShownTitle = QStringLiteral(
    "Ctl2 NulAfterRedDel Next\u202e"
    "Back\u202c");
const QString kArtist = QStringLiteral("Artist Q");
const QString kAlbum = QStringLiteral("Album\tOne\x1b[0m");
const QString kShownAlbum = QStringLiteral("Album One");

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The control characters of a text: C0 but the line feeds and tabs `allowed` names, DEL, C1.
QString controlsIn(const QByteArray& bytes, const QString& allowed = QString()) {
    QString found;
    for (const QChar c : QString::fromUtf8(bytes)) {
        const char16_t u = c.unicode();
        if ((u < 0x20 || (u >= 0x7F && u <= 0x9F)) && !allowed.contains(c))
            found += QStringLiteral("U+%1 ").arg(u, 4, 16, QLatin1Char('0'));
    }
    return found;
}

// The first line of a file as `head -n1` reads it.
QByteArray headLine(const QString& path) {
    QProcess head;
    head.start(QStringLiteral("head"), {QStringLiteral("-n1"), path});
    head.waitForFinished(10000);
    return head.readAllStandardOutput();
}

// A peer on the loopback that keeps what each connection sent; an HTTP request is answered.
struct Peer {
    QTcpServer server;
    QByteArray received;
    explicit Peer(bool http) {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this, http] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, http] {
                received += socket->readAll();
                if (http && received.contains("\r\n\r\n")) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
                    socket->disconnectFromHost();
                }
            });
        });
    }
    quint16 port() const { return server.serverPort(); }
};

TEST(TagControlCharactersProgram, EveryOutputOfTheTrackKeepsItsReadersForm) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    // The user's data folder, as every desktop has it: the text file's copy goes there.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Peer http(true), tcp(false);
    ASSERT_TRUE(http.server.isListening() && tcp.server.isListening());
    const quint16 webPort = freeLoopbackPort();
    const QString requests = QStringLiteral(
                                 "http://127.0.0.1:%1/np?t=%Title%&a=%Artist%&al=%Album%, "
                                 "tcp://127.0.0.1:%2/%NowPlaying%\\R")
                                 .arg(http.port())
                                 .arg(tcp.port());
    StationProgram s(0, 20,
                     {{SettingsIds::ServerMetadataOn, QStringLiteral("1")},
                      {SettingsIds::SendToUrlMode, QStringLiteral("2")},  // HTTP
                      {SettingsIds::ServerRequestTemplate, requests},
                      {SettingsIds::WebCommandsPort, QString::number(webPort)}});
    ASSERT_NE(s.w, nullptr);

    const importedtracks::Track tone{QStringLiteral("Control.mp3"), 30, 550};
    ASSERT_TRUE(importedtracks::write(s.media.path(), tone));
    const QString file = QDir(s.media.path()).filePath(tone.file);
    const QByteArray sound = contents(file);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(id3v24(textFrame("TIT2", kTitle) + textFrame("TPE1", kArtist) +
                         textFrame("TALB", kAlbum)) +
                  sound);
    }
    const auto imported = importedtracks::importFolder(*s.w, s.media.path());
    ASSERT_EQ(imported.count(tone.file), 1u);
    const std::int64_t track = imported.at(tone.file);
    // The library keeps the tag as it came.
    ASSERT_EQ(zuDbMod::zuData().title(track, 0), kTitle);
    ASSERT_EQ(zuDbMod::zuData().album(track, 0), kAlbum);

    network::network1::instance().EnableWebCommands->setChecked(true);
    s.queue({track, track});
    ASSERT_TRUE(s.play());

    const QString line =
        kArtist + QStringLiteral(" - ") + kShownTitle + QStringLiteral(" - ") + kShownAlbum + u'\n';
    const QString logs = encodedecode::logsFolder();
    for (const QString& text :
         {QDir(logs).filePath(QStringLiteral("NowPlaying.txt")),
          QDir(NowPlayingOutputs::userDataFolder()).filePath(QStringLiteral("NowPlaying.txt"))}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(waitUntil([&] { return !contents(text).isEmpty(); }, 30000));
        EXPECT_EQ(QString::fromUtf8(contents(text)), line);
        EXPECT_EQ(headLine(text), contents(text)) << "the file is more than one line";
    }

    // The play log's line: 18 columns, the title's as shown.
    const auto playLog = [&] { return playlogdays::content(logs); };
    ASSERT_TRUE(waitUntil([&] { return playLog().contains(kArtist.toUtf8()); }, 30000));
    QStringList trackLines;
    for (const QString& l : QString::fromUtf8(playLog()).split(u'\n'))
        if (l.contains(kArtist)) trackLines << l;
    ASSERT_EQ(trackLines.size(), 1) << trackLines.join(u'|').toStdString();
    const QStringList columns = trackLines[0].split(u'\t');
    ASSERT_EQ(columns.size(), 18);
    EXPECT_EQ(columns[2], kShownTitle);
    EXPECT_EQ(columns[4], kShownAlbum);
    EXPECT_EQ(controlsIn(playLog(), QStringLiteral("\t\n")), QString());

    // The pages as a browser gets them from the web command server.
    ASSERT_TRUE(waitUntil([] { return network::network1::instance().listensWithToken(); }, 30000));
    const QByteArray token = network::webCommandToken().value_or(QByteArray());
    ASSERT_FALSE(token.isEmpty());
    for (const QByteArray page : {"/nowplaying", "/recentlyplayed", "/comingup"}) {
        SCOPED_TRACE(page.toStdString());
        QByteArray body;
        EXPECT_TRUE(waitUntil(
            [&] {
                return (body = webCommand(webPort, page, token).body)
                    .contains(kShownTitle.toUtf8());
            },
            30000))
            << body.toStdString();
        EXPECT_EQ(controlsIn(body, QStringLiteral("\t\n")), QString());
    }

    // What the servers received: the HTTP request's values and the TCP link's one message.
    ASSERT_TRUE(waitUntil([&] { return http.received.contains("\r\n\r\n"); }, 30000));
    const QByteArray target = http.received.split(' ').value(1);
    const QUrlQuery query(QUrl(QString::fromLatin1(target)).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded), kShownTitle);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("a"), QUrl::FullyDecoded), kArtist);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("al"), QUrl::FullyDecoded), kShownAlbum);
    const QByteArray message = (kArtist + QStringLiteral(" - ") + kShownTitle).toUtf8() + "\r\n";
    ASSERT_TRUE(waitUntil([&] { return tcp.received.size() >= message.size(); }, 30000));
    // (The track's second play, on a slow machine, sends its own message after it.)
    EXPECT_EQ(tcp.received.left(message.size()), message);
}

}  // namespace
