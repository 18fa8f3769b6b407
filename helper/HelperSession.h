#pragma once
// The AV helper's side of the link: connects to the program's socket, answers its "Hello"
// with our ID and the token the program handed us through a pipe, carries out each command on
// the player of the open item and reports state back (position, levels, loading, track end,
// equaliser, loop, output, video size, window moves). An output that ends (the sound server
// went) is opened again as soon as it will open, the item playing on from where it stood; the
// program is told while the open item cannot be heard ("outputLost").
//
// Audio plays on an AUPlayer of the shared audio engine; an item with a picture, or one the
// audio player hands over, plays on the movie player QTAudioPlayer, whose picture shows in
// the helper's own video window. The helper leaves when the program says "quit" or
// "goodbye" or the link drops.
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "HelperPlayerHost.h"
#include "HelperVideoWindow.h"
#include "platform/audio/AudioOutputWatch.h"
#include "playback/AUPlayer.h"
#include "playback/IPCProtocol.h"
#include "playback/QTAudioPlayer.h"

class HelperSession : public QObject {
    Q_OBJECT
  public:
    HelperSession(QString socketPath, QString id, QString token, QObject* parent = nullptr);
    ~HelperSession() override;

    // Starts connecting; false when the socket cannot be reached.
    bool start(int timeoutMs = 5000);

  signals:
    void finished(int exitCode);

  private:
    void onReadyRead();
    void execute(const QString& line);
    void reply(const QString& word, const QString& a = {}, const QString& b = {},
               const QString& c = {});
    void report();
    void open(const QString& path, bool pitchLock);
    bool activeLoading() const;
    bool activeOutputSet() const;
    bool activeReachedEnd() const;
    void replyDuration();
    void applyOutput();
    void loadEnded();

    QString socketPath_, id_, token_;
    QLocalSocket socket_;
    ipc::LineReader reader_;
    HelperPlayerHost host_;
    AUPlayer audio_;
    QTAudioPlayer movie_;
    MyPlayer* active_;  // the player of the open item
    HelperVideoWindow window_;
    QTimer reportTimer_;
    AudioOutputWatch outputs_;
    QString outputDevice_;  // the output last asked for, applied again to every new item
    std::int64_t outputChannel_ = 0;
    bool outputAsked_ = false;
    bool wasLoading_ = false;
    bool wasPlaying_ = false;
    bool stopAsked_ = false;
    bool outputLostTold_ = false;
    bool readStoppedTold_ = false;  // the open item's file stopped decoding, and it was told
};
