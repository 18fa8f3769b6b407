// The problem report's post as the program makes it: the form reaches a local server as one
// URL-encoded POST, in the background, and a server that never answers holds nothing up.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include "../core/UiServicesDouble.h"
#include "mainwindow/network/FormErrorReport.h"

namespace {

TEST(ErrorReportPost, TheFormReachesTheServerAsOnePost) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            // One POST may arrive in several pieces, so the bytes add up across signals and the
            // whole request is parsed afresh on each one, until the head's closing blank line is
            // in.
            request += socket->readAll();
            const qsizetype end = request.indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = request.left(end).toLower();
            const qsizetype at = head.indexOf("content-length:");
            // A head without the header counts as an empty body. Otherwise the number starts 15
            // characters on, past "content-length:", and runs to the line's end; for this form it
            // is 48.
            const qsizetype length =
                at < 0
                    ? 0
                    : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            // The 4 is the blank line's own bytes. Answering before the last body byte is in would
            // close the connection on a form still being sent.
            if (request.size() < end + 4 + length) return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    FormErrorReport reports{[] { return nullptr; }};
    const QString url = QStringLiteral("http://127.0.0.1:%1/report").arg(server.serverPort());
    // The values go in already encoded: a bare & inside the report would end that field early.
    reports.post(url, "report=A%20%26%20B%0Aline&name=Ann&email=a%40b.c");
    // The server lives on this thread and answers only while events run; email is the last field,
    // so its arrival means the body is whole.
    runEventsUntil([&] { return request.contains("email=a%40b.c"); }, 20000);
    reports.waitForPosts();
    ASSERT_TRUE(request.startsWith("POST /report HTTP/1.1\r\n")) << request.left(200).toStdString();
    EXPECT_TRUE(request.toLower().contains("content-type: application/x-www-form-urlencoded"));
    const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
    const QUrlQuery form(QString::fromLatin1(body));
    EXPECT_EQ(form.queryItemValue("report", QUrl::FullyDecoded), "A & B\nline");
    EXPECT_EQ(form.queryItemValue("name", QUrl::FullyDecoded), "Ann");
}

}  // namespace
