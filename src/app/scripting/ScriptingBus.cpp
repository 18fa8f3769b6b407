#include "app/scripting/ScriptingBus.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "app/OpenedDocuments.h"
#include "app/scripting/ScriptingBusObjects.h"
#include "app/scripting/ScriptingSuite.h"
#include "app/scripting/ScriptingWindow.h"
#include "core/CatchAll.h"
#include "platform/Seam.h"

namespace scripting {
namespace {

constexpr int kWatchMs = 500;
// How long a call on the bus daemon itself waits: one that answered the start's probe answers
// at once, and one that stops answering after it holds the start no longer than this.
constexpr int kDaemonAnswerMs = 5000;
constexpr int kHandOverMs = 10000;
// How long a second start asks a program that is still opening (its library may be loading).
constexpr int kHandOverOpeningMs = 60000;
constexpr int kHandOverRetryMs = 200;
// RequestName's flag for a name that is not waited in line for.
constexpr uint kDoNotQueue = 4;

QString text(const char* literal) { return QString::fromLatin1(literal); }

}  // namespace

bool claimProgramName(QDBusConnection bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    // The daemon's interface is the connection's one: the toolkit's own calls on it (the
    // accessibility bridge's, the menus' and the tray's) wait no longer either.
    bus.interface()->setTimeout(kDaemonAnswerMs);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(text(kServiceName),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

bool programNameHeldElsewhere(QDBusConnection bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    const QDBusReply<bool> held = bus.interface()->isServiceRegistered(text(kServiceName));
    return held.isValid() && held.value();
}

bool handOverToRunningProgram(const QStringList& documents, QDBusConnection bus) {
    if (!bus.isConnected()) return false;
    QDBusMessage call =
        documents.isEmpty()
            ? QDBusMessage::createMethodCall(text(kServiceName), text(kObjectPath),
                                             text(kInterface), QStringLiteral("Show"))
            : QDBusMessage::createMethodCall(text(kServiceName), text(kObjectPath),
                                             text(kInterface), QStringLiteral("OpenDocuments"));
    if (!documents.isEmpty()) {
        // The running program may have another working folder: the paths go whole.
        QStringList whole;
        for (const QString& path : documents) whole << QFileInfo(path).absoluteFilePath();
        call << whole;
    }
    // A program still opening holds its name but serves nothing yet: it answers that the
    // object is unknown until its main window has opened, so the call is sent again.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QDBusMessage reply = bus.call(call, QDBus::Block, kHandOverMs);
        if (reply.type() == QDBusMessage::ReplyMessage) return true;
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
            waited.elapsed() >= kHandOverOpeningMs)
            return false;
        QThread::msleep(kHandOverRetryMs);
    }
}

ScriptingBus::ScriptingBus(ScriptingSuite& suite, OpenedDocuments& documents, QDBusConnection bus)
    : bus_(std::move(bus)),
      suite_(std::make_unique<SuiteObject>(suite, documents)),
      mpris_(std::make_unique<MprisObject>(suite)) {
    watch_.setInterval(kWatchMs);
    connect(&watch_, &QTimer::timeout, this,
            [this] { catchAll("App.MprisWatch", [this] { watchOnAir(); }); });
}

ScriptingBus::~ScriptingBus() {
    if (!served_) return;
    bus_.unregisterObject(text(kObjectPath));
    bus_.unregisterObject(text(kMprisPath));
}

bool ScriptingBus::serve(bool claimMpris) {
    if (!bus_.isConnected()) return false;
    served_ = bus_.registerObject(text(kObjectPath), suite_.get(),
                                  QDBusConnection::ExportScriptableSlots) &&
              bus_.registerObject(text(kMprisPath), mpris_.get(), QDBusConnection::ExportAdaptors);
    if (served_ && claimMpris) claimMprisName();
    if (served_) watch_.start();
    return served_;
}

// The MPRIS name is asked for without waiting for the daemon's answer: a name another run
// holds stays its own, and the objects answer on the program's own name meanwhile.
void ScriptingBus::claimMprisName() {
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << text(kMprisName) << kDoNotQueue;
    bus_.asyncCall(request);
}

// MPRIS clients learn of a new track or a start or stop from the properties' change signal.
void ScriptingBus::watchOnAir() {
    const OnAirFacts facts = Seam<ScriptingWindow>::get().onAir();
    if (facts.started == lastStarted_ && facts.record == lastRecord_) return;
    lastStarted_ = facts.started;
    lastRecord_ = facts.record;
    auto* player = mpris_->findChild<MprisPlayer*>();
    if (!player) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        text(kMprisPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    const QVariantMap changed{{QStringLiteral("PlaybackStatus"), player->playbackStatus()},
                              {QStringLiteral("Metadata"), player->metadata()}};
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    bus_.send(signal);
}

}  // namespace scripting
