#include "platform/system/ActivityInhibitor.h"

#include <QAtomicInteger>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <optional>

#include "platform/system/SessionBus.h"

namespace platform {
namespace {

const QString kWho = QStringLiteral("Kelvara");
// How long the inhibitor's thread waits for a service's answer; an answer that has not come
// by then holds nothing.
constexpr int kAnswerTimeoutMs = 25000;
// How long the inhibitor's end waits for its thread to give back what it holds. A thread that
// is still held by a bus after that is left to the process's end, which closes the rest.
constexpr int kStopWaitMs = 3000;

QDBusMessage logindInhibit(const QString& reason) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << kWho << reason << QStringLiteral("block");
    return call;
}

QDBusMessage screensaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

QDBusMessage screensaverInhibit(const QString& reason) {
    QDBusMessage call = screensaverCall(QStringLiteral("Inhibit"));
    call << kWho << reason;
    return call;
}

QDBusMessage screensaverUnInhibit(uint cookie) {
    QDBusMessage call = screensaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    return call;
}

bool answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

// What the desktop has granted one activity. Only the inhibitor's thread touches the
// descriptor, the cookie and the counts; the main thread reads the flags.
struct Grant {
    QDBusUnixFileDescriptor sleepBlock;
    uint cookie = 0;
    bool ended = false;
    int waiting = 0;  // answers still to come
    std::atomic<bool> sleepHeld{false};
    std::atomic<bool> cookieHeld{false};
    std::atomic<bool> settled{false};
};

// Each connection the inhibitor opens has a name of its own, so that tearing it down never
// touches the program's other connections to the same bus.
QString connectionName(const char* bus) {
    static QAtomicInteger<int> made = 0;
    return QStringLiteral("kelvara-activity-%1-%2").arg(QLatin1String(bus)).arg(++made);
}

// A bus whose daemon has stopped answering since the start is not connected to: the library
// would wait for its first answer with no limit, holding the toolkit's connection thread for
// every connection of the process, and the process's end with it.
ActivityInhibitor::BusOpener openerOf(QDBusConnection::BusType type, const char* bus) {
    return [type, bus] {
        const sessionbus::Bus which =
            type == QDBusConnection::SystemBus ? sessionbus::Bus::System : sessionbus::Bus::Session;
        if (!sessionbus::answersNow(which)) return QDBusConnection(connectionName(bus));
        return QDBusConnection::connectToBus(type, connectionName(bus));
    };
}

}  // namespace

struct ActivityInhibitor::Worker {
    Worker(BusOpener system, BusOpener session, bool ownsBuses)
        : openSystem(std::move(system)), openSession(std::move(session)), ownsBuses(ownsBuses) {
        thread->setObjectName(QStringLiteral("Activity inhibitor"));
        context->moveToThread(thread);
        thread->start();
    }
    ~Worker() {
        delete context;
        delete thread;
    }

    // Ends the thread once it has done the jobs posted before; false when it is still held
    // after the wait (then neither the thread nor this may be destroyed).
    bool stop() {
        post([this] {
            systemBus.reset();
            sessionBus.reset();
            for (const QString& name : opened) QDBusConnection::disconnectFromBus(name);
            thread->quit();
        });
        return thread->wait(QDeadlineTimer(kStopWaitMs));
    }

    // Runs `job` on the thread after every job posted before it.
    void post(std::function<void()> job) {
        QMetaObject::invokeMethod(
            context, [job = std::move(job)] { job(); }, Qt::QueuedConnection);
    }

    // ---- On the thread ----

    QDBusConnection& bus(std::optional<QDBusConnection>& held, const BusOpener& open) {
        if (!held) {
            held.emplace(open());
            if (ownsBuses) opened << held->name();
        }
        return *held;
    }
    QDBusConnection& system() { return bus(systemBus, openSystem); }
    QDBusConnection& session() { return bus(sessionBus, openSession); }

    // Sends the call and hands its answer (or its failure) to `done` when it comes.
    void ask(QDBusConnection& connection, const QDBusMessage& call,
             std::function<void(const QDBusMessage&)> done) {
        if (!connection.isConnected()) {
            done(QDBusMessage::createError(connection.lastError()));
            return;
        }
        auto* watcher =
            new QDBusPendingCallWatcher(connection.asyncCall(call, kAnswerTimeoutMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [done = std::move(done)](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             done(w->reply());
                         });
    }

    void settleOne(Grant& grant) {
        if (--grant.waiting == 0) grant.settled = true;
    }

    void askScreensaver(const std::shared_ptr<Grant>& grant, const QString& reason) {
        ++grant->waiting;
        ask(session(), screensaverInhibit(reason), [this, grant](const QDBusMessage& reply) {
            const uint cookie = answered(reply) ? reply.arguments().first().toUInt() : 0;
            if (cookie != 0 && grant->ended) {
                session().send(screensaverUnInhibit(cookie));  // ended before the answer came
            } else if (cookie != 0) {
                grant->cookie = cookie;
                grant->cookieHeld = true;
            }
            settleOne(*grant);
        });
    }

    // logind first; the screensaver service too when the display is to stay on (asked at
    // once, so that a stalled system bus does not keep the screen from it), or in logind's
    // place when logind has granted nothing.
    void begin(const std::shared_ptr<Grant>& grant, const QString& reason, bool keepDisplay) {
        grant->waiting = 1;
        if (keepDisplay) askScreensaver(grant, reason);
        ask(system(), logindInhibit(reason),
            [this, grant, reason, keepDisplay](const QDBusMessage& reply) {
                // A descriptor not kept closes with the answer: the block ends with it.
                const QDBusUnixFileDescriptor block =
                    answered(reply) ? reply.arguments().first().value<QDBusUnixFileDescriptor>()
                                    : QDBusUnixFileDescriptor();
                if (block.isValid() && !grant->ended) {
                    grant->sleepBlock = block;
                    grant->sleepHeld = true;
                }
                if (!block.isValid() && !keepDisplay && !grant->ended)
                    askScreensaver(grant, reason);
                settleOne(*grant);
            });
    }

    void end(Grant& grant) {
        grant.ended = true;
        grant.sleepBlock = QDBusUnixFileDescriptor();
        grant.sleepHeld = false;
        if (grant.cookie != 0) session().send(screensaverUnInhibit(grant.cookie));
        grant.cookie = 0;
        grant.cookieHeld = false;
    }

    QThread* thread = new QThread;
    QObject* context = new QObject;  // lives on the thread; the answers' watchers are its own
    const BusOpener openSystem, openSession;
    const bool ownsBuses;
    std::optional<QDBusConnection> systemBus, sessionBus;
    QStringList opened;
};

namespace {

class DesktopActivity final : public HeldActivity {
  public:
    DesktopActivity(std::shared_ptr<ActivityInhibitor::Worker> worker, std::shared_ptr<Grant> grant)
        : worker_(std::move(worker)), grant_(std::move(grant)) {}
    ~DesktopActivity() override {
        worker_->post([worker = worker_.get(), grant = grant_] { worker->end(*grant); });
    }

    bool holdsSleepBlock() const override { return grant_->sleepHeld; }
    bool holdsScreensaverCookie() const override { return grant_->cookieHeld; }
    bool settled() const override { return grant_->settled; }

  private:
    std::shared_ptr<ActivityInhibitor::Worker> worker_;
    std::shared_ptr<Grant> grant_;
};

}  // namespace

ActivityInhibitor::ActivityInhibitor()
    : openSystem_(openerOf(QDBusConnection::SystemBus, "system")),
      openSession_(openerOf(QDBusConnection::SessionBus, "session")),
      ownsBuses_(true) {}

ActivityInhibitor::ActivityInhibitor(QDBusConnection systemBus, QDBusConnection sessionBus)
    : openSystem_([systemBus] { return systemBus; }),
      openSession_([sessionBus] { return sessionBus; }),
      ownsBuses_(false) {}

ActivityInhibitor::~ActivityInhibitor() = default;

std::unique_ptr<HeldActivity> ActivityInhibitor::begin(const QString& reason,
                                                       bool keepDisplayAwake) {
    if (!worker_) {
        // A thread still held by a bus at the end is left to the process's end, with what
        // it holds.
        worker_ = std::shared_ptr<Worker>(new Worker(openSystem_, openSession_, ownsBuses_),
                                          [](Worker* w) {
                                              if (w->stop()) delete w;
                                          });
    }
    auto grant = std::make_shared<Grant>();
    worker_->post([worker = worker_.get(), grant, reason, keepDisplayAwake] {
        worker->begin(grant, reason, keepDisplayAwake);
    });
    return std::make_unique<DesktopActivity>(worker_, std::move(grant));
}

}  // namespace platform
