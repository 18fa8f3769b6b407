// The break trigger window's listening half: the serial port, each TCP connection and each
// datagram sender feed a buffer of their own; a check looks for the awaited text in each, so
// that only a text one sender sent whole counts. While a break waits (armed) a
// match ends the break, at once or after the segue delay; a "Port Trigger" check is true
// when its own text arrived.
#include <QComboBox>
#include <QLineEdit>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "events/triggers/BreakTriggerHost.h"
#include "events/triggers/addEventInsertBreakSerial.h"

namespace triggers {

void addEventInsertBreakSerial::wireInputs() {
    recheckBuffer_.setSingleShot(true);
    recheckBuffer_.setInterval(100);
    segueDelayTimer_.setSingleShot(true);
    segueDelayTimer_.setInterval(1000);
    networkIdle_.setSingleShot(true);
    networkIdle_.setInterval(networkIdleMs_);
    connect(&recheckBuffer_, &QTimer::timeout, this, [this] {
        catchAll("addEventInsertBreakSerial.RecheckBuffer.Action", [&] { CheckBuffer({}); });
    });
    connect(&segueDelayTimer_, &QTimer::timeout, this, [this] {
        catchAll("addEventInsertBreakSerial.segueDelayTimer.Action", [&] { host_.segue(); });
    });
    connect(&networkIdle_, &QTimer::timeout, this, [this] {
        catchAll("addEventInsertBreakSerial.networkIdle.Action", [&] { closeIdleNetworkInputs(); });
    });
    connect(&serial_, &SerialLink::dataAvailable, this, [this] {
        catchAll("addEventInsertBreakSerial.Serial1.DataAvailable", [&] { CheckBuffer({}); });
    });
    connect(&serial_, &SerialLink::failed, this, [this](int code, const QString&) {
        catchAll("addEventInsertBreakSerial.Serial1.Error", [&] { serialFailed(code); });
    });
    connect(&network_, &NetworkTriggerInputs::dataAvailable, this, [this] {
        catchAll("addEventInsertBreakSerial.TCPSocket1.DataAvailable", [&] { CheckBuffer({}); });
    });
    connect(&network_, &NetworkTriggerInputs::failed, this,
            [this](const QString& input, int number, const QString&) {
                const char* name = input == QLatin1String("UDP")
                                       ? "addEventInsertBreakSerial.UDPSocket1.Error"
                                       : "addEventInsertBreakSerial.TCPSocket1.Error";
                catchAll(name, [&] { networkFailed(input, number); });
            });
    connect(&network_, &NetworkTriggerInputs::clientConnected, this,
            [this] { log(QStringLiteral("Insert Break TCP Port: Connected")); });
    connect(&network_, &NetworkTriggerInputs::senderRefused, this,
            [this](const QString& input, const QString& sender) {
                catchAll("addEventInsertBreakSerial.senderRefused",
                         [&] { senderRefused(input, sender); });
            });
}

// ---- When the network inputs listen ----

void addEventInsertBreakSerial::useNetworkInputs() {
    network_.open();
    networkIdle_.start();
}

void addEventInsertBreakSerial::closeIdleNetworkInputs() {
    if (inUse_ || isVisible() || networkIdle_.isActive()) return;
    network_.close();
}

// ---- A check ----

void addEventInsertBreakSerial::drainInputs() {
    buffers_.append(kSerialSender, serial_.readAll());
    if (encodedecode::serialConsoleMode() && !portsAnnounced_) {
        portsAnnounced_ = true;
        host_.debugLog(QStringLiteral("TCP Trigger Port: ") + QString::number(network_.tcpPort()));
        host_.debugLog(QStringLiteral("UDP Trigger Port: ") + QString::number(network_.udpPort()));
    }
    for (const ReceivedBytes& received : network_.takeReceived())
        buffers_.append(received.sender, received.bytes);
    // A burst beyond one take's share is read by the next check.
    if (network_.hasPendingDatagrams()) recheckBuffer_.start();
}

bool addEventInsertBreakSerial::CheckBuffer(const QString& awaited) {
    // A check that arrives while one runs (a message shown from it) comes again shortly.
    if (checking_) {
        recheckBuffer_.start();
        return false;
    }
    checking_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking_};
    return catchAll("addEventInsertBreakSerial.CheckBuffer", [&] {
        if (!awaited.isEmpty()) useNetworkInputs();
        drainInputs();
        if (awaited.isEmpty()) {
            if (!matchBreakTrigger()) logUnmatched();
            return false;
        }
        // A port trigger's text is literal: no escapes, no line end.
        const QByteArray text = awaited.toUtf8();
        if (!buffers_.takeMatch(text, {})) {
            logUnmatched();
            return false;
        }
        log(QStringLiteral("Received: ") + convertExtASCIIToEscaped(text));
        log(QStringLiteral("Port Trigger Event: ") + awaited);
        return true;
    });
}

bool addEventInsertBreakSerial::matchBreakTrigger() {
    const QString typed = receive_->text();
    if (typed.isEmpty()) return false;  // an empty awaited text is never found
    const QByteArray awaited = convertEscapedHexOrDec(typed) + lineEnd();
    if (!buffers_.takeMatch(awaited, lineEnd())) return false;
    log(QStringLiteral("Received: ") + convertExtASCIIToEscaped(awaited));
    if (inUse_) {
        triggered();
    } else if (isVisible()) {
        host_.showMessage(TR::TRReceivedSegueCommandFromSerialDevice_());
    } else {
        log(QStringLiteral("Segue Blocked: Not waiting for trigger"));
    }
    return true;
}

void addEventInsertBreakSerial::triggered() {
    log(QStringLiteral("Segue Triggered!"));
    host_.stopFailSafe();
    const auto delayMs = static_cast<int>(leadingNumber(segueDelay_->text()) * 1000);
    if (delayMs > 0) {
        segueDelayTimer_.start(delayMs);
    } else {
        host_.segue();
    }
}

// The console shows what the sender heard from last sent.
void addEventInsertBreakSerial::logUnmatched() {
    if (!encodedecode::serialConsoleMode()) return;
    TriggerBuffer* heard = buffers_.lastHeard();
    if (const std::optional<QByteArray> line =
            heard ? heard->takeFirstLine(lineEnd()) : std::nullopt) {
        host_.debugLog(QStringLiteral("Received: ") + convertExtASCIIToEscaped(line->trimmed()));
        return;
    }
    host_.debugLog(QStringLiteral("Received (last 20 bytes):"));
    host_.debugLog(convertExtASCIIToEscaped(heard ? heard->last(20) : QByteArray()));
}

// ---- Input errors ----

QString serialErrorMessage(int code) {
    switch (code) {
        case 0:
            return {};
        case 100:
            return QStringLiteral("Access Denied");
        case 101:
            return QStringLiteral("Port Not Found");
        case 102:
            return QStringLiteral("Invalid Options");
        case 103:
            return QStringLiteral("Break Condition (Possible baud rate mismatch.)");
        case 104:
            return QStringLiteral("Framing Error (start/stop bits not valid.)");
        default:
            return QString::number(code);
    }
}

QString socketErrorMessage(int number) {
    switch (number) {
        case 0:
        case 102:  // a client closed its end: the port takes the next one
            return {};
        case 100:
            return QStringLiteral("Problem opening and initializing driver");
        case 103:
            return QStringLiteral("Unable to resolve the address");
        case 105:
            return QStringLiteral("Port is already in use");
        case 106:
            return QStringLiteral("Invalid state");
        case 107:
            return QStringLiteral("Port is invalid or restricted");
        case 108:
            return QStringLiteral("Out of memory");
        default:
            return QString::number(number);
    }
}

void addEventInsertBreakSerial::serialFailed(int code) {
    const QString message = serialErrorMessage(code);
    if (!message.isEmpty())
        host_.reportLineWithTimeStamp(QStringLiteral("Serial Port Error: ") + message);
}

// What a refused sender sends is dropped unread: a station whose sender changed its address
// would lose its triggers without a word. It is told once, so that a sender sending on and
// on fills no report window.
void addEventInsertBreakSerial::senderRefused(const QString& input, const QString& sender) {
    log(input + QStringLiteral(" Trigger Port: refused sender ") + sender);
    const QString key = input + u' ' + sender;
    if (refusedTold_.contains(key)) return;
    refusedTold_.insert(key);
    host_.reportLineWithTimeStamp(
        QStringLiteral("%1 Trigger Port: refused what %2 sent: the allowed senders (setting "
                       "3421) do not name it")
            .arg(input, sender));
}

void addEventInsertBreakSerial::networkFailed(const QString& input, int number) {
    const QString message = socketErrorMessage(number);
    if (!message.isEmpty())
        host_.reportLineWithTimeStamp(input + QStringLiteral(" Socket Error: ") + message);
}

}  // namespace triggers
