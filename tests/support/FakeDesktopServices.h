#pragma once
// The desktop's services that keep the computer awake, as fakes on a bus of the test's own:
// logind's manager, which hands out the write end of a pipe and keeps the read end (it reads
// end-of-file once the program has closed its copy), and the screensaver service with its
// cookies. They answer on a thread of their own, so that a program that waits for them is
// still answered; `stall` and `goOn` stop and continue the bus daemon itself (SIGSTOP,
// SIGCONT), as a bus that hangs.
#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include "support/PrivateBus.h"

// What the fakes were asked is read by the test's thread while they answer on theirs.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
  public:
    ~FakeLogind() override;
    QStringList calls() const;
    // The blocks handed out, and whether the program has closed the one of that number.
    int blocks() const;
    bool released(int index) const;
  public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode);

  private:
    mutable QMutex mutex_;
    QStringList calls_;
    QList<int> readEnds_;
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    QStringList calls() const;
    QList<uint> released() const;
  public slots:
    uint Inhibit(const QString& who, const QString& why);
    void UnInhibit(uint cookie);

  private:
    mutable QMutex mutex_;
    QStringList calls_;
    QList<uint> released_;
};

// A bus of the test's own whose fake services answer on a thread of their own. `name` tells
// its connections from those of another such bus in the same process; `users` says who may
// connect to it.
struct ServiceBus {
    explicit ServiceBus(const QString& name = QStringLiteral("services"),
                        PrivateBus::Users users = PrivateBus::Users::Own);
    ~ServiceBus();
    ServiceBus(const ServiceBus&) = delete;
    ServiceBus& operator=(const ServiceBus&) = delete;

    // The program's side: a connection of its own to this bus.
    QDBusConnection program();
    // Offers the service (owned from now on) at `path` under the bus name `service`.
    bool offer(QObject* service, const QString& path, const QString& name);
    // Offers logind and the screensaver service; the fakes, or null when they could not be.
    FakeLogind* offerLogind();
    FakeScreenSaver* offerScreenSaver();
    void stall();
    void goOn();

    PrivateBus bus;
    QString& address = bus.address;

  private:
    QString name_;
    QThread services_;
    QList<QObject*> owned_;  // the fake services, deleted once their thread has ended
    bool stalled_ = false;
};
