#pragma once
// A request to the program's web command server on the loopback, as a browser or a script
// sends it: GET with the token in its header; the answer's status and body once the server
// has closed the connection.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/WaitUntil.h"

struct WebCommandAnswer {
    int status = 0;
    QByteArray body;
};

inline WebCommandAnswer webCommand(quint16 port, const QByteArray& path, const QByteArray& token) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000)) return {};
    QByteArray request = "GET " + path + " HTTP/1.1\r\n";
    if (!token.isEmpty()) request += "X-Kelvara-Token: " + token + "\r\n";
    socket.write(request + "\r\n");
    QByteArray raw;
    waitUntil(
        [&] {
            if (socket.isOpen()) raw += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    const qsizetype end = raw.indexOf("\r\n\r\n");
    return {raw.split(' ').value(1).toInt(), end < 0 ? QByteArray() : raw.mid(end + 4)};
}

// A port of the loopback nobody listens on just now.
inline quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
