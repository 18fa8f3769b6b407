#include "app/scripting/ScriptingBusObjects.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTimer>

#include "app/OpenedDocuments.h"
#include "app/scripting/ScriptingSuite.h"
#include "app/scripting/ScriptingWindow.h"
#include "core/CatchAll.h"
#include "core/PlainText.h"
#include "platform/Seam.h"

namespace scripting {
namespace {

ScriptingWindow& window() { return Seam<ScriptingWindow>::get(); }

const QString kRefused = QStringLiteral("Only the user who runs Kelvara can control it.");

// Runs the command once the bus has had its answer: a quit asks its question and a document
// may be imported, which must not hold the caller.
template <class Body>
void afterReply(Body body) {
    QTimer::singleShot(0, qApp, [body] { catchAll("App.HandleAppleEvent", body); });
}

// The bus daemon says who sent the call (org.freedesktop.DBus.GetConnectionUnixUser); its
// answer is awaited in the background, so that a daemon slow to answer never holds the
// event loop: the call's reply goes out once the command has run.
void forThisUser(QObject& owner, QDBusContext& context, std::function<QVariantList()> command) {
    if (!context.calledFromDBus()) {
        command();
        return;
    }
    const QDBusMessage call = context.message();
    QDBusConnection bus = context.connection();
    context.setDelayedReply(true);
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    ask << call.service();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), &owner);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, &owner,
        [call, bus, command = std::move(command)](QDBusPendingCallWatcher* w) mutable {
            w->deleteLater();
            const QDBusMessage uid = w->reply();
            if (uid.type() != QDBusMessage::ReplyMessage || uid.arguments().isEmpty() ||
                uid.arguments().first().toUInt() != ::getuid()) {
                bus.send(call.createErrorReply(QDBusError::AccessDenied, kRefused));
                return;
            }
            bus.send(call.createReply(catchAll("App.HandleAppleEvent", command, QVariantList())));
        });
}

// A command that answers nothing: it runs once the call has had its reply.
template <class Body>
std::function<QVariantList()> answeredFirst(Body body) {
    return [body] {
        afterReply(body);
        return QVariantList();
    };
}

}  // namespace

// ---- The scripting suite ----

SuiteObject::SuiteObject(ScriptingSuite& suite, OpenedDocuments& documents, QObject* parent)
    : QObject(parent), suite_(suite), documents_(documents) {}

void SuiteObject::allowed(std::function<QVariantList()> command) {
    forThisUser(*this, *this, std::move(command));
}

template <class Body>
void SuiteObject::allowedThen(Body body) {
    allowed(answeredFirst(body));
}

// The transport commands answer nothing: they run as a click does, from the event loop, and
// never inside the bus's delivery (a transition may fade and wait).
void SuiteObject::Segue() {
    allowedThen([this] { suite_.segue(); });
}
void SuiteObject::Start() {
    allowedThen([this] { suite_.start(); });
}
void SuiteObject::Stop() {
    allowedThen([this] { suite_.stop(); });
}
void SuiteObject::OpenPlaylist(const QString& name, bool insert, bool interrupt) {
    allowed([=, this] {
        suite_.openPlaylist(name, insert, interrupt);
        return QVariantList();
    });
}
void SuiteObject::SetAutomaticMode(bool on) {
    allowed([=, this] {
        suite_.automaticMode(on);
        return QVariantList();
    });
}
void SuiteObject::SetEvents(bool on) {
    allowed([=, this] {
        suite_.events(on);
        return QVariantList();
    });
}
void SuiteObject::SetRules(bool on) {
    allowed([=, this] {
        suite_.rules(on);
        return QVariantList();
    });
}
void SuiteObject::SetMicrophone(bool on) {
    allowed([=, this] {
        suite_.microphone(on);
        return QVariantList();
    });
}
// The answer goes out with the reply, once the bus has said who asked; the value returned
// here is not the reply.
bool SuiteObject::InsertTrack(const QString& name, bool interrupt) {
    allowed(
        [=, this] { return QVariantList{suite_.insertTrack(name, interrupt) == Outcome::Done}; });
    return false;
}
bool SuiteObject::InsertCategory(const QString& name, bool interrupt) {
    allowed([=, this] {
        return QVariantList{suite_.insertCategory(name, interrupt) == Outcome::Done};
    });
    return false;
}
void SuiteObject::Preferences() {
    allowedThen([this] { suite_.preferences(); });
}
void SuiteObject::Quit() {
    allowedThen([this] { suite_.quit(); });
}
void SuiteObject::OpenDocuments(const QStringList& paths) {
    allowedThen([this, paths] {
        for (const QString& path : paths) documents_.Event_OpenDocument(path);
    });
}
void SuiteObject::Show() {
    allowedThen([] { window().raise(); });
}

// ---- MPRIS ----

MprisObject::MprisObject(ScriptingSuite& suite, QObject* parent) : QObject(parent), suite_(suite) {
    new MprisRoot(this);
    new MprisPlayer(this);
}

MprisRoot::MprisRoot(MprisObject* parent) : QDBusAbstractAdaptor(parent), object_(*parent) {}

void MprisRoot::Raise() {
    forThisUser(object_, object_, answeredFirst([] { window().raise(); }));
}

void MprisRoot::Quit() {
    ScriptingSuite* suite = &object_.suite();
    forThisUser(object_, object_, answeredFirst([suite] { suite->quit(); }));
}

MprisPlayer::MprisPlayer(MprisObject* parent) : QDBusAbstractAdaptor(parent), object_(*parent) {}

// The media keys act only while they are on, looked at when the bus has said who asked.
template <class Body>
void MprisPlayer::mediaKey(Body body) {
    forThisUser(object_, object_, answeredFirst([body] {
                    if (window().mediaKeysOn()) body();
                }));
}

QString MprisPlayer::playbackStatus() const {
    return window().onAir().started ? QStringLiteral("Playing") : QStringLiteral("Stopped");
}

QVariantMap MprisPlayer::metadata() const {
    const OnAirFacts facts = window().onAir();
    if (facts.record <= 0)
        return {
            {QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}};
    // The desktop's media widgets show each text as one line; the bus cuts a text at a NUL.
    const auto shown = [](const QString& text) { return plaintext::oneLine(text); };
    QVariantMap map{{QStringLiteral("mpris:trackid"),
                     QVariant::fromValue(QDBusObjectPath(
                         QStringLiteral("/com/brunholdmedia/Kelvara/track/%1").arg(facts.record)))},
                    {QStringLiteral("xesam:title"), shown(facts.title)},
                    {QStringLiteral("mpris:length"), static_cast<qlonglong>(facts.seconds * 1e6)}};
    if (!facts.artist.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), QStringList{shown(facts.artist)});
    if (!facts.album.isEmpty()) map.insert(QStringLiteral("xesam:album"), shown(facts.album));
    return map;
}

qlonglong MprisPlayer::position() const {
    return static_cast<qlonglong>(window().onAir().position * 1e6);
}

// The desktop's media keys (which arrive here) and its media widgets act only while the
// program's media keys are on, and then as the keyboard's media keys do; Play, Pause and Stop,
// which have no key of their own, as the scripting suite's transport. Like the suite's
// commands they run from the event loop once the bus has its answer.
void MprisPlayer::Next() {
    mediaKey([] { window().mediaKey(17); });
}
void MprisPlayer::Previous() {
    mediaKey([] { window().mediaKey(18); });
}
void MprisPlayer::PlayPause() {
    mediaKey([] { window().mediaKey(16); });
}
void MprisPlayer::Pause() {
    mediaKey([this] { object_.suite().stop(); });
}
void MprisPlayer::Stop() {
    mediaKey([this] { object_.suite().stop(); });
}
void MprisPlayer::Play() {
    mediaKey([this] { object_.suite().start(); });
}

bool MprisPlayer::canControl() const { return window().mediaKeysOn(); }

}  // namespace scripting
