#pragma once
// A request to the program's web command server on the loopback, as a browser or a script
// sends it: GET with the token in its header; the answer's status and body once the server
// has closed the connection. On any thread that runs its own events while it waits (the main
// thread, where the commands run, included); a request may be sent now and its answer read
// later.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "support/WaitUntil.h"

// The outer limit of a wait for the server: a command's answer comes once the main thread
// has run it, which a loaded machine may keep waiting for seconds; only a server that never
// answers waits it out.
constexpr int kWebAnswerLimitMs = 30000;

struct WebCommandAnswer {
    int status = 0;  // 0: nothing came
    QByteArray body;
};

inline WebCommandAnswer webAnswerIn(const QByteArray& raw) {
    const qsizetype end = raw.indexOf("\r\n\r\n");
    return {raw.split(' ').value(1).toInt(), end < 0 ? QByteArray() : raw.mid(end + 4)};
}

// The request, sent now; null when the server took no connection.
inline std::unique_ptr<QTcpSocket> sendWebCommand(quint16 port, const QByteArray& path,
                                                  const QByteArray& token) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(kWebAnswerLimitMs)) return nullptr;
    QByteArray request = "GET " + path + " HTTP/1.1\r\n";
    if (!token.isEmpty()) request += "X-Kelvara-Token: " + token + "\r\n";
    socket->write(request + "\r\n");
    socket->flush();
    return socket;
}

// What has come on the socket so far, left there for the answer's reading.
inline WebCommandAnswer webAnswerSoFar(QTcpSocket& socket) {
    socket.waitForReadyRead(0);
    return webAnswerIn(socket.peek(socket.bytesAvailable()));
}

// The answer, read until the server closes the connection or `ms` have passed.
inline WebCommandAnswer webAnswerOf(QTcpSocket& socket, int ms = kWebAnswerLimitMs) {
    QByteArray raw;
    waitUntil(
        [&] {
            if (socket.isOpen()) raw += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
    if (socket.isOpen()) raw += socket.readAll();
    return webAnswerIn(raw);
}

inline WebCommandAnswer webCommand(quint16 port, const QByteArray& path, const QByteArray& token) {
    const std::unique_ptr<QTcpSocket> socket = sendWebCommand(port, path, token);
    return socket ? webAnswerOf(*socket) : WebCommandAnswer{};
}

// A port of the loopback nobody listens on just now.
inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
