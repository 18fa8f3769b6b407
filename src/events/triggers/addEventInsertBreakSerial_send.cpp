// The break trigger window's sending half: the serial port opened by name with the setting
// of the moment, the text with its escapes and line end queued without blocking, and the
// serial console switched by an Alt-click on Test.
#include <QComboBox>
#include <QLineEdit>

#include "core/encodedecode_state.h"
#include "events/triggers/BreakTriggerHost.h"
#include "events/triggers/addEventInsertBreakSerial.h"

namespace triggers {

namespace {

constexpr int kOpenAttempts = 3;
constexpr qint32 kBaudRates[kBaudRows] = {300,   1200,  2400,  4800,   9600,
                                          14400, 28800, 57600, 115200, 230400};
constexpr QSerialPort::DataBits kDataBits[kBitsRows] = {QSerialPort::Data5, QSerialPort::Data6,
                                                        QSerialPort::Data7, QSerialPort::Data8};
constexpr QSerialPort::Parity kParities[kParityRows] = {
    QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity};
constexpr QSerialPort::StopBits kStopBits[kStopBitsRows] = {
    QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};

template <class T, size_t N>
T rowOf(const T (&values)[N], int row, T fallback) {
    return row >= 0 && static_cast<size_t>(row) < N ? values[row] : fallback;
}

}  // namespace

SerialLine addEventInsertBreakSerial::lineFromControls() const {
    SerialLine line;
    line.portName = port_->currentIndex() >= 0 ? port_->currentText() : QString();
    line.stopBits = rowOf(kStopBits, stopbits_->currentIndex(), QSerialPort::OneStop);
    line.dataBits = rowOf(kDataBits, bits_->currentIndex(), QSerialPort::Data8);
    line.parity = rowOf(kParities, parity_->currentIndex(), QSerialPort::NoParity);
    line.baud = rowOf(kBaudRates, baud_->currentIndex(), qint32{9600});
    return line;
}

// "\r" (any case) becomes the line end, a doubled backslash stays one backslash, then the
// escapes become bytes and the line end follows.
QByteArray addEventInsertBreakSerial::payloadOf(const QString& text) const {
    const QString marker = QStringLiteral("%SLASH%");
    QString payload = text;
    payload.replace(QStringLiteral("\\\\"), marker, Qt::CaseInsensitive);
    payload.replace(QStringLiteral("\\r"), QString::fromLatin1(lineEnd()), Qt::CaseInsensitive);
    payload.replace(marker, QStringLiteral("\\"), Qt::CaseInsensitive);
    return convertEscapedHexOrDec(payload) + lineEnd();
}

void addEventInsertBreakSerial::sendData(const QString& text) {
    QStringList failures;
    const SerialLine line = lineFromControls();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (line.portName.isEmpty()) break;  // no serial port on the system
        if (const std::optional<QString> failure = serial_.open(line)) {
            if (!failure->isEmpty()) failures << *failure;
            continue;
        }
        serial_.reset();
        serial_.write(QByteArray(" "));
        const QByteArray payload = payloadOf(text.isEmpty() ? send_->text() : text);
        // Queued: the port writes it as the device takes it, the main loop never waits.
        serial_.write(payload);
        log(QStringLiteral("Sent: ") + convertExtASCIIToEscaped(payload));
        if (!receive_->text().isEmpty()) log(QStringLiteral("Waiting for: ") + receive_->text());
        return;
    }
    host_.reportLine(QStringLiteral("Serial Trigger: Failed to open port \u201C") + line.portName +
                     QStringLiteral("\u201D"));
    if (!failures.isEmpty())
        host_.reportLine(QString(16, QLatin1Char(' ')) + QString::number(failures.size()) +
                         QStringLiteral(" Attempts: ") + failures.join(QStringLiteral(", ")));
}

void addEventInsertBreakSerial::SendNow_Action() {
    if (host_.optionKeyDown()) {
        toggleSerialConsole();
        return;
    }
    sendData(QString());
}

void addEventInsertBreakSerial::toggleSerialConsole() {
    const bool on = !encodedecode::serialConsoleMode();
    encodedecode::setSerialConsoleMode(on);
    host_.debugLog(on ? QStringLiteral("Serial Console Enabled")
                      : QStringLiteral("Serial Console Disabled"));
    if (on) host_.sizeDebugLog(400, 500);
    showConsole(on);
}

}  // namespace triggers
