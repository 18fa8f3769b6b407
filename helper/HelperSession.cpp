#include "HelperSession.h"

#include <QFileInfo>
#include <algorithm>

#include "core/CatchAll.h"
#include "platform/video/VideoProbe.h"
#include "playback/VideoView.h"

HelperSession::HelperSession(QString socketPath, QString id, QString token, QObject* parent)
    : QObject(parent),
      socketPath_(std::move(socketPath)),
      id_(std::move(id)),
      token_(std::move(token)),
      host_([this]() -> MyPlayer* {
          // The audio player gives up on a file: the movie player takes it and what follows.
          active_ = &movie_;
          return &movie_;
      }),
      audio_(std::clamp(id_.toInt(), 0, 6)),
      movie_(std::clamp(id_.toInt(), 0, 6)),
      active_(&audio_) {
    Seam<AUPlayerHost>::install(&host_);
    movie_.setFrameSink(window_.view());
    connect(&socket_, &QLocalSocket::readyRead, this,
            [this] { catchAll("HelperSession.DataAvailable", [&] { onReadyRead(); }); });
    connect(&socket_, &QLocalSocket::disconnected, this, [this] { emit finished(0); });
    connect(&window_, &HelperVideoWindow::report, this,
            [this](const QString& word, std::int64_t a, std::int64_t b) {
                catchAll("HelperSession.windowReport", [&] {
                    if (word == QLatin1String("windowHidden"))
                        reply(word, QStringLiteral("0"));
                    else
                        reply(word, ipc::formatInt(a), ipc::formatInt(b));
                });
            });
    reportTimer_.setInterval(100);
    connect(&reportTimer_, &QTimer::timeout, this,
            [this] { catchAll("HelperSession.report", [&] { report(); }); });
}

HelperSession::~HelperSession() {
    reportTimer_.stop();
    movie_.setFrameSink(nullptr);
    Seam<AUPlayerHost>::install(nullptr);
}

bool HelperSession::start(int timeoutMs) {
    socket_.connectToServer(socketPath_);
    if (!socket_.waitForConnected(timeoutMs)) return false;
    reportTimer_.start();
    return true;
}

void HelperSession::reply(const QString& word, const QString& a, const QString& b,
                          const QString& c) {
    if (socket_.state() != QLocalSocket::ConnectedState) return;
    socket_.write(ipc::buildLine(word, a, b, c));
    socket_.flush();
}

void HelperSession::onReadyRead() {
    for (const QString& line : reader_.feed(socket_.readAll())) {
        // One bad command never stops the ones behind it.
        catchAll("HelperSession.execute", [&] { execute(line); });
    }
}

bool HelperSession::activeLoading() const { return active_ == &audio_ && audio_.isLoading(); }

bool HelperSession::activeReachedEnd() const {
    return active_ == &audio_ ? audio_.reachedEnd() : movie_.reachedEnd();
}

// A length that reads as 0 is not told (the program keeps its own until the track ends), but
// for a file whose data stopped decoding where it was started: it gave no sound at all. An
// open that failed (neither player opens the file) tells its code, below 0, so that the
// program passes the row over instead of cueing it with its record's length. A file cut short
// tells the length it states after it, and whether its data stopped decoding while it played.
void HelperSession::replyDuration() {
    const double d = active_->GetDuration();
    if (d == 0 && !active_->readStopped()) return;
    // The stated length goes first: the program reads the lines as they come, and a length
    // shortened without it would read for a moment as a whole file's.
    if (const double stated = active_->statedLengthWhenCut(); stated > 0)
        reply(QStringLiteral("cutShort"), ipc::formatReal(stated),
              ipc::formatBool(active_->readStopped()));
    reply(QStringLiteral("duration"), ipc::formatReal(d));
}

bool HelperSession::activeOutputSet() const {
    return active_ == &audio_ ? audio_.isOutputSet() : movie_.outputSet;
}

void HelperSession::applyOutput() {
    if (!outputAsked_) return;
    active_->SetOutput(outputDevice_, outputChannel_);
    reply(QStringLiteral("outputSet"), ipc::formatBool(activeOutputSet()));
}

void HelperSession::open(const QString& path, bool pitchLock) {
    const QFileInfo file(path);
    // The previous item stops, whichever player had it.
    if (active_ == &movie_) movie_.OpenFile(QFileInfo(), 0, false);
    const QSize picture = file.isFile() ? videoprobe::pictureSize(file.filePath()) : QSize();
    window_.setVideoSize(QSize());
    if (picture.width() > 1 && picture.height() > 1) {
        audio_.OpenFile(QFileInfo(), 0, false);
        active_ = &movie_;
        movie_.OpenFile(file, 0, pitchLock);
    } else {
        active_ = &audio_;
        audio_.OpenFile(file, 0, pitchLock);
    }
    window_.itemOpened();
}

void HelperSession::loadEnded() {
    applyOutput();
    const std::int64_t w = active_->baseWidth(), h = active_->baseHeight();
    if (w > 1 && h > 1) {
        window_.setVideoSize(QSize(static_cast<int>(w), static_cast<int>(h)));
        reply(QStringLiteral("baseSize"), ipc::formatInt(w), ipc::formatInt(h));
    }
    replyDuration();
    reply(QStringLiteral("loading"), QStringLiteral("false"));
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
    } else if (is("ok")) {
        if (!c.field(0).isEmpty()) window_.setWindowTitle(c.field(0).left(ipc::kMaxTextField));
    } else if (is("open")) {
        stopAsked_ = false;
        wasPlaying_ = false;
        readStoppedTold_ = false;
        open(c.field(0), c.field(1).compare(QLatin1String("pitchLock"), Qt::CaseInsensitive) == 0);
        reply(QStringLiteral("loading"), QStringLiteral("true"));
        wasLoading_ = true;
    } else if (is("close")) {
        wasPlaying_ = false;
        wasLoading_ = false;
        audio_.OpenFile(QFileInfo(), 0, false);
        movie_.OpenFile(QFileInfo(), 0, false);
        active_ = &audio_;
        window_.setVideoSize(QSize());
        window_.itemOpened();
    } else if (is("play")) {
        stopAsked_ = false;
        active_->Play();
        wasPlaying_ = true;  // a track shorter than one report still reports its end
        if (active_ == &movie_) window_.videoStarted();
    } else if (is("stop")) {
        stopAsked_ = true;
        active_->Stop();
    } else if (is("position")) {
        active_->SetPosition(std::max(0.0, real(0)));
    } else if (is("rate")) {
        active_->SetRate(ipc::limitRate(real(0)));
    } else if (is("GetDuration")) {
        replyDuration();
    } else if (is("volume")) {
        active_->setVolume(std::clamp(integer(0), ipc::kVolumeMin, ipc::kVolumeMax));
    } else if (is("balance")) {
        active_->setBalance(std::clamp(integer(0), ipc::kBalanceMin, ipc::kBalanceMax));
    } else if (is("EQ")) {
        active_->setBassAndTreble(std::clamp(integer(0), ipc::kEqMin, ipc::kEqMax),
                                  std::clamp(integer(1), ipc::kEqMin, ipc::kEqMax),
                                  std::clamp(integer(2), ipc::kEqMin, ipc::kEqMax));
    } else if (is("getEQ")) {
        std::int64_t b = 0, t = 0, m = 0;
        active_->getBassAndTreble(b, t, m);
        reply(QStringLiteral("EQ"), ipc::formatInt(b), ipc::formatInt(t), ipc::formatInt(m));
    } else if (is("looping")) {
        active_->SetLooping(ipc::readBool(c.field(0)));
        reply(QStringLiteral("looping"), ipc::formatBool(active_->isLooping()));
    } else if (is("setPitchLock")) {
        active_->setPitchLock(ipc::readBool(c.field(0)));
    } else if (is("selStart")) {
        active_->SetSelectionStart(std::max(0.0, real(0)));
    } else if (is("selLength")) {
        active_->SetSelectionLength(std::max(0.0, real(0)));
    } else if (is("selectionNone")) {
        active_->SetSelectionNone();
    } else if (is("output")) {
        outputDevice_ = c.field(0).left(ipc::kMaxTextField);
        outputChannel_ = std::clamp<std::int64_t>(integer(1), 0, 7);
        outputAsked_ = true;
        applyOutput();
    } else if (is("vidshow")) {
        window_.setOpenMode(std::clamp<std::int64_t>(integer(0), 0, 3));
    } else if (is("sizeNormal")) {
        window_.applySize(0, 0, 0);
    } else if (is("sizeHalf")) {
        window_.applySize(1, 0, 0);
    } else if (is("sizeDouble")) {
        window_.applySize(2, 0, 0);
    } else if (is("sizeFull")) {
        window_.applySize(3, 0, 0);
    } else if (is("sizeFixed")) {
        window_.applySize(4, integer(0), integer(1));
    } else if (is("sizeStretch")) {
        window_.applySize(6, 0, 0);
    } else if (is("sizeZoom")) {
        window_.applySize(7, 0, 0);
    } else if (is("show")) {
        window_.showAt(integer(0), integer(1));
    } else if (is("hide")) {
        window_.hideWindow();
    } else if (is("hidePlayer")) {
        window_.hidePlayer();
    }
}

void HelperSession::report() {
    if (wasLoading_ && !activeLoading()) {
        wasLoading_ = false;
        loadEnded();
    }
    if (const bool lost = active_->outputLost(); lost != outputLostTold_) {
        outputLostTold_ = lost;
        reply(QStringLiteral("outputLost"), ipc::formatBool(lost));
    }
    // A file that stops decoding while it plays ends where its sound stopped: its new length
    // goes out at once, while the sound before it still plays, so that the segue comes there.
    if (!readStoppedTold_ && active_->readStopped()) {
        readStoppedTold_ = true;
        replyDuration();
    }
    const bool playing = active_->isPlaying();
    if (playing) {
        std::int64_t l = 0, r = 0;
        active_->GetSoundLevelMeterInfo(l, r);
        reply(QStringLiteral("position"), ipc::formatReal(active_->GetPosition()),
              ipc::formatReal(active_->HeardPosition()));
        reply(QStringLiteral("vumeter"), ipc::formatInt(l), ipc::formatInt(r));
    } else if (wasPlaying_ && !stopAsked_ && !activeLoading() && activeReachedEnd()) {
        // The end comes from the decoder's end of stream (or the corrected length), never
        // from comparing the position with a length that may read as 0.
        reply(QStringLiteral("trackEnded"), ipc::formatReal(active_->GetPosition()));
    }
    wasPlaying_ = playing;
}
