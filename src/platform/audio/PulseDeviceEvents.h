#pragma once
// The sound server's device events and its device lists (PulseAudio, or PipeWire's pulse
// server), through libpulse on a thread of its own. The lists (sinks, capture sources and the
// defaults) are asked on that thread whenever the connection is made and whenever a device
// comes or goes, and handed to the main thread, which keeps them: reading them never waits
// for the server, so a server that is stalled holds nothing of the window; what it knows is
// what the server answered last, and `listsCame` tells when a newer answer has come.
// `changed` arrives on the main thread when an output or input device came or went or the
// default output moved, once per burst (a settle time after the last event, with the lists
// of the burst already kept): a volume change is not a device change. Without a server it
// stays silent and lists nothing; a server that goes (it ended, or it was not there at the
// start) is looked for again every second, and `returned` tells on the main thread when it
// answers again. A server that is there but answers nothing (stopped by a signal, or too busy)
// takes no sound either: it is asked a small question every quarter of a second, and `standsStill`
// tells on the main thread when no answer has come for kStillAfterMs, and again when one comes.
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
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

    // The lists as the server answered last (empty before its first answer, and while it
    // is gone): the sinks and the default sink's name, the capture sources (microphones,
    // line inputs; not the monitors of sinks) and the default source's name.
    struct Lists {
        std::vector<Sink> sinks;
        std::vector<Sink> sources;
        QString defaultSink;
        QString defaultSource;
    };
    const std::vector<Sink>& sinks() const { return lists_.sinks; }
    const QString& defaultSink() const { return lists_.defaultSink; }
    const std::vector<Sink>& sources() const { return lists_.sources; }
    const QString& defaultSource() const { return lists_.defaultSource; }
    // The server has answered with its lists since the connection was made.
    bool hasLists() const { return hasLists_; }

    static constexpr int kReconnectMs = 1000;
    static constexpr int kHeartbeatMs = 250;
    static constexpr int kStillAfterMs = 750;

    // The server answers nothing now (it is held up); false without a connection.
    bool standsStill() const { return still_; }
    // The heartbeats so far, each a question asked or the one unanswered judged (tests and
    // diagnostics).
    int heartbeats() const { return heartbeats_; }
    // The server answered a question asked after `moment`: it ran then. A stall begun
    // just before a moment is told only kStillAfterMs on; an answer to a later question is
    // what shows the server ran after it.
    bool answeredSince(std::chrono::steady_clock::time_point moment) const;
    // A connection is made: the questions are asked.
    bool connected() const;
    // A connection is begun and the server has not yet answered its handshake, the first
    // question: a server that takes the connection and then answers nothing stands still.
    bool connecting() const;
    // The server answers a question within `limit` (asked now unless one is on its way; one
    // on its way for longer than that is no answer, and is not waited for). What is opened on
    // a server that answers nothing waits with it, and so would its caller. True without a
    // connection (none made or being made): an open on a server that is gone fails at once.
    // Main thread.
    bool answersWithin(std::chrono::milliseconds limit);

  signals:
    // Newer lists have come.
    void listsCame();
    void changed();
    // The connection to the server was lost: the server ended.
    void gone();
    // The server answers again after it had gone, or after it was missing at the start.
    void returned();
    // The server stopped answering (true), or answers again (false, also when the connection
    // ends while it stood still).
    void stillness(bool standsStill);

  private:
    struct Impl;
    // The lists the pulse thread read, on the main thread; `deviceEvent` when a device came
    // or went before they were asked.
    void takeLists(std::optional<Lists> lists, bool deviceEvent);
    // The connection's state as the pulse thread saw it, on the main thread.
    void connectionReady();
    // `unanswered`: the server let the handshake time out (it is there, and held up).
    void connectionLost(bool unanswered);
    // A new connection in place of the failed one.
    void connectAgain();
    // The heartbeat: the next question, or the judgement of the one unanswered.
    void beat();
    void answered(std::int64_t askedAtMs);  // on the main thread
    void setStill(bool still);

    std::unique_ptr<Impl> d_;
    QTimer settle_;
    QTimer reconnect_;
    QTimer heartbeat_;
    bool still_ = false;
    int heartbeats_ = 0;
    std::int64_t answeredAskedAtMs_ = 0;  // when the latest question answered was asked
    bool missed_ = false;  // the server went, or was not there, since the last connection
    bool everReady_ = false;
    Lists lists_;
    bool hasLists_ = false;
    QString lastDefaultSink_;  // null before the first lists
};
