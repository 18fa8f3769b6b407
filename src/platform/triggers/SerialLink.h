#pragma once
// The serial line of the break triggers: one port, opened by name with the line settings of
// the moment, written without blocking (the bytes queue in the port object and go out from
// the event loop as the device takes them), read as bytes. The port list comes from a small
// interface so that tests can offer pseudo-terminals, which the system's list never shows.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <optional>

namespace triggers {

// The serial ports the system offers, by name, in its order.
class SerialPortList {
  public:
    virtual ~SerialPortList() = default;
    virtual QStringList names() const;
};

struct SerialLine {
    QString portName;  // a name of the port list, or a device path
    qint32 baud = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

class SerialLink final : public QObject {
    Q_OBJECT
  public:
    explicit SerialLink(QObject* parent = nullptr);

    // Opens the port with the line (a port already open keeps its connection and takes the
    // line's settings; another port open is closed first). On failure the port is closed and the
    // result is the name of the error ("Access Denied", "Port Not Found", "Invalid Options", "No
    // Error"), or an empty text for an error without a name.
    std::optional<QString> open(const SerialLine& line);
    void close();
    bool isOpen() const;
    // Drops what waits in both directions (the device's "reset").
    void reset();
    // Queues the bytes; never waits for the device.
    void write(const QByteArray& bytes);
    // Bytes still waiting to go out.
    qint64 bytesToWrite() const;
    QByteArray readAll();

    // The report-window codes of the port's errors: 100 access denied, 101 port not found,
    // 102 invalid options, otherwise 200 + the port object's own error number; 0 none.
    static int errorCode(QSerialPort::SerialPortError error);

  signals:
    void dataAvailable();
    // A failure of the open port (the device went away, a read or write failed).
    void failed(int code, const QString& detail);

  private:
    QSerialPort port_;
    QString openName_;
};

}  // namespace triggers
