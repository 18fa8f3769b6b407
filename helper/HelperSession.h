#pragma once
// The AV helper's side of the link: connects to the program's socket, answers its "Hello"
// with our ID and the token the program put in our environment, carries out each command on
// an AUPlayer of the shared audio engine, and reports state back (position, levels, loading,
// track end). The helper leaves when the program says "quit" or "goodbye" or the link drops.
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>

#include "playback/AUPlayer.h"
#include "playback/IPCProtocol.h"

class HelperSession : public QObject {
    Q_OBJECT
  public:
    HelperSession(QString socketPath, QString id, QString token, QObject* parent = nullptr);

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

    QString socketPath_, id_, token_;
    QLocalSocket socket_;
    ipc::LineReader reader_;
    AUPlayer player_;
    QTimer reportTimer_;
    bool wasLoading_ = false;
    bool wasPlaying_ = false;
    bool stopAsked_ = false;
};
