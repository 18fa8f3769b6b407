#include "platform/triggers/SerialLink.h"

#include <QSerialPortInfo>

namespace triggers {

QStringList SerialPortList::names() const {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

namespace {

QString failureName(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::NoError:
            return QStringLiteral("No Error");
        case QSerialPort::PermissionError:
            return QStringLiteral("Access Denied");
        case QSerialPort::DeviceNotFoundError:
            return QStringLiteral("Port Not Found");
        case QSerialPort::UnsupportedOperationError:
            return QStringLiteral("Invalid Options");
        default:
            return {};
    }
}

}  // namespace

SerialLink::SerialLink(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::dataAvailable);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Open failures are the caller's result; only errors of the open port are events.
        if (e == QSerialPort::NoError || !port_.isOpen()) return;
        emit failed(errorCode(e), port_.errorString());
    });
}

std::optional<QString> SerialLink::open(const SerialLine& line) {
    // The same port stays open with the new settings: closing it would drop what is still
    // being written and what the device has answered but nobody read yet.
    if (port_.isOpen() && openName_ != line.portName) port_.close();
    if (!port_.isOpen()) {
        openName_ = line.portName;
        port_.setPortName(line.portName);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!port_.open(QIODevice::ReadWrite)) {
            const QString name = failureName(port_.error());
            port_.close();
            return name;
        }
    }
    // Line settings after the open: a setting the driver refuses fails the attempt. Modem
    // lines are left alone: a pseudo-terminal has none, and DTR stays as the device has it.
    const bool set = port_.setStopBits(line.stopBits) && port_.setDataBits(line.dataBits) &&
                     port_.setParity(line.parity) && port_.setBaudRate(line.baud);
    if (!set) {
        const QString name = failureName(port_.error());
        port_.close();
        return name.isEmpty() ? QStringLiteral("Invalid Options") : name;
    }
    return std::nullopt;
}

void SerialLink::close() {
    if (port_.isOpen()) port_.close();
}

bool SerialLink::isOpen() const { return port_.isOpen(); }

void SerialLink::reset() {
    if (port_.isOpen()) port_.clear();
}

void SerialLink::write(const QByteArray& bytes) {
    if (port_.isOpen() && !bytes.isEmpty()) port_.write(bytes);
}

qint64 SerialLink::bytesToWrite() const { return port_.isOpen() ? port_.bytesToWrite() : 0; }

QByteArray SerialLink::readAll() { return port_.isOpen() ? port_.readAll() : QByteArray(); }

int SerialLink::errorCode(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::NoError:
            return 0;
        case QSerialPort::PermissionError:
            return 100;
        case QSerialPort::DeviceNotFoundError:
            return 101;
        case QSerialPort::UnsupportedOperationError:
            return 102;
        default:
            return 200 + static_cast<int>(error);
    }
}

}  // namespace triggers
