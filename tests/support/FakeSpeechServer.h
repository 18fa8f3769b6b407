#pragma once
// A speech service of the test's own that answers its clients as speech-dispatcher does: its
// line protocol on a local socket, which the program's speech engine finds by
// SPEECHD_ADDRESS. It takes the client's settings, lists one voice and keeps the texts it is
// given to speak. It answers on a thread of its own, so that a program that waits for it is
// still answered; `holdFor` keeps it from answering for a time, as a service that hangs, and
// it then answers what came meanwhile.
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

class FakeSpeechServer {
  public:
    FakeSpeechServer();
    ~FakeSpeechServer();
    FakeSpeechServer(const FakeSpeechServer&) = delete;
    FakeSpeechServer& operator=(const FakeSpeechServer&) = delete;

    // What SPEECHD_ADDRESS names it by; empty when it could not listen.
    QString address() const { return address_; }
    QStringList spoken() const;
    // Answers nothing for `ms` from now, then everything that came meanwhile.
    void holdFor(int ms);

    struct Service;  // the socket's side, on the thread

  private:
    QTemporaryDir dir_;
    QString address_;
    QThread thread_;
    Service* service_ = nullptr;
    mutable QMutex mutex_;
    QStringList spoken_;
};
