#include "HelperSession.h"

#include <QFileInfo>

#include "core/CatchAll.h"

HelperSession::HelperSession(QString socketPath, QString id, QString token, QObject* parent)
    : QObject(parent),
      socketPath_(std::move(socketPath)),
      id_(std::move(id)),
      token_(std::move(token)),
      player_(id_.toInt()) {
    connect(&socket_, &QLocalSocket::readyRead, this,
            [this] { catchAll("HelperSession.DataAvailable", [&] { onReadyRead(); }); });
    connect(&socket_, &QLocalSocket::disconnected, this, [this] { emit finished(0); });
    reportTimer_.setInterval(100);
    connect(&reportTimer_, &QTimer::timeout, this,
            [this] { catchAll("HelperSession.report", [&] { report(); }); });
}

bool HelperSession::start(int timeoutMs) {
    socket_.connectToServer(socketPath_);
    if (!socket_.waitForConnected(timeoutMs)) return false;
    reportTimer_.start();
    return true;
}

void HelperSession::reply(const QString& word, const QString& a, const QString& b,
                          const QString& c) {
    socket_.write(ipc::buildLine(word, a, b, c));
    socket_.flush();
}

void HelperSession::onReadyRead() {
    for (const QString& line : reader_.feed(socket_.readAll())) execute(line);
}

void HelperSession::execute(const QString& line) {
    const ipc::Received c = ipc::parseCommand(line);
    auto is = [&](const char* w) {
        return c.word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto real = [&](int i) { return ipc::readNumber(c.field(i)); };
    auto integer = [&](int i) { return ipc::readInt(c.field(i)); };

    if (is("Hello")) {
        reply(QStringLiteral("hello"), id_, token_);
    } else if (is("quit") || is("goodbye")) {
        socket_.disconnectFromServer();
        emit finished(0);
    } else if (is("open")) {
        stopAsked_ = false;
        player_.OpenFile(QFileInfo(c.field(0)), 0,
                         c.field(1).compare(QLatin1String("pitchLock"), Qt::CaseInsensitive) == 0);
        reply(QStringLiteral("loading"), QStringLiteral("true"));
        wasLoading_ = true;
    } else if (is("close")) {
        player_.OpenFile(QFileInfo(), 0, false);
    } else if (is("play")) {
        stopAsked_ = false;
        player_.Play();
    } else if (is("stop")) {
        stopAsked_ = true;
        player_.Stop();
    } else if (is("position")) {
        player_.SetPosition(real(0));
    } else if (is("rate")) {
        player_.SetRate(real(0));
    } else if (is("GetDuration")) {
        reply(QStringLiteral("duration"), ipc::formatReal(player_.GetDuration()));
    } else if (is("volume")) {
        player_.setVolume(std::clamp(integer(0), ipc::kVolumeMin, ipc::kVolumeMax));
    } else if (is("balance")) {
        player_.setBalance(std::clamp(integer(0), ipc::kBalanceMin, ipc::kBalanceMax));
    } else if (is("EQ")) {
        player_.setBassAndTreble(std::clamp(integer(0), ipc::kEqMin, ipc::kEqMax),
                                 std::clamp(integer(1), ipc::kEqMin, ipc::kEqMax),
                                 std::clamp(integer(2), ipc::kEqMin, ipc::kEqMax));
    } else if (is("getEQ")) {
        std::int64_t b = 0, t = 0, m = 0;
        player_.getBassAndTreble(b, t, m);
        reply(QStringLiteral("EQ"), ipc::formatInt(b), ipc::formatInt(t), ipc::formatInt(m));
    } else if (is("looping")) {
        player_.SetLooping(ipc::readBool(c.field(0)));
        reply(QStringLiteral("looping"), ipc::formatBool(player_.isLooping()));
    } else if (is("setPitchLock")) {
        player_.setPitchLock(ipc::readBool(c.field(0)));
    } else if (is("selStart")) {
        player_.SetSelectionStart(real(0));
    } else if (is("selLength")) {
        player_.SetSelectionLength(real(0));
    } else if (is("selectionNone")) {
        player_.SetSelectionNone();
    } else if (is("output")) {
        player_.SetOutput(c.field(0), integer(1));
        reply(QStringLiteral("outputSet"), ipc::formatBool(player_.isOutputSet()));
    }
    // "ok" is the keep-alive; the video window commands have nothing to show here.
}

void HelperSession::report() {
    if (wasLoading_ && !player_.isLoading()) {
        wasLoading_ = false;
        reply(QStringLiteral("duration"), ipc::formatReal(player_.GetDuration()));
        reply(QStringLiteral("loading"), QStringLiteral("false"));
    }
    const bool playing = player_.isPlaying();
    if (playing) {
        std::int64_t l = 0, r = 0;
        player_.GetSoundLevelMeterInfo(l, r);
        reply(QStringLiteral("position"), ipc::formatReal(player_.GetPosition()));
        reply(QStringLiteral("vumeter"), ipc::formatInt(l), ipc::formatInt(r));
    } else if (wasPlaying_ && !stopAsked_ && !player_.isLoading()) {
        reply(QStringLiteral("trackEnded"), ipc::formatReal(player_.GetPosition()));
    }
    wasPlaying_ = playing;
}
