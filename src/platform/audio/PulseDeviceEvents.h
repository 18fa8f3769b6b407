#pragma once
// The sound server's device events and its sink list (PulseAudio, or PipeWire's pulse
// server), through libpulse on a thread of its own. `changed` arrives on the main thread
// when an output or input device came or went or the default output moved, once per burst
// (a settle time after the last event): a volume change is not a device change. Without a
// server it stays silent and lists nothing; a server that goes (it ended, or it was not there
// at the start) is looked for again every second, and `returned` tells on the main thread
// when it answers again.
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class PulseDeviceEvents : public QObject {
    Q_OBJECT
  public:
    struct Sink {
        QString name;         // the server's stable id of the sink
        QString description;  // what a person is shown
        int channels = 0;
    };

    // server: a libpulse server address ("unix:/run/user/1000/pulse/native"); empty for the
    // session's own server. Connecting happens in the background.
    explicit PulseDeviceEvents(const QString& server = {}, int settleMs = 300,
                               QObject* parent = nullptr);
    ~PulseDeviceEvents() override;

    // Waits, at most timeoutMs, for the connection; false when there is no server.
    bool waitConnected(int timeoutMs);
    // The sinks and the default sink's name, asked of the server now (empty without one).
    std::vector<Sink> sinks();
    QString defaultSink();
    // The capture sources (microphones, line inputs; not the monitors of sinks) and the
    // default source's name, asked likewise.
    std::vector<Sink> sources();
    QString defaultSource();

    static constexpr int kReconnectMs = 1000;

  signals:
    void changed();
    // The connection to the server was lost: the server ended.
    void gone();
    // The server answers again after it had gone, or after it was missing at the start.
    void returned();

  private:
    QString serverDefault(bool source);
    struct Impl;
    void deviceEvent();  // on the main thread
    // The connection's state as the pulse thread saw it, on the main thread.
    void connectionReady();
    void connectionLost();
    // A new connection in place of the failed one.
    void connectAgain();

    std::unique_ptr<Impl> d_;
    QTimer settle_;
    QTimer reconnect_;
    bool missed_ = false;  // the server went, or was not there, since the last connection
    bool everReady_ = false;
};
