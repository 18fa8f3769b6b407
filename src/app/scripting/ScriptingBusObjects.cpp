#include "app/scripting/ScriptingBusObjects.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>

#include "app/OpenedDocuments.h"
#include "app/scripting/ScriptingSuite.h"
#include "app/scripting/ScriptingWindow.h"
#include "core/CatchAll.h"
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

}  // namespace

bool callerIsThisUser(const QDBusContext& context) {
    if (!context.calledFromDBus()) return true;
    QDBusConnectionInterface* daemon = context.connection().interface();
    if (!daemon) return false;
    // The bus daemon's answer to org.freedesktop.DBus.GetConnectionUnixUser.
    const QDBusReply<uint> uid = daemon->serviceUid(context.message().service());
    return uid.isValid() && uid.value() == ::getuid();
}

// ---- The scripting suite ----

SuiteObject::SuiteObject(ScriptingSuite& suite, OpenedDocuments& documents, QObject* parent)
    : QObject(parent), suite_(suite), documents_(documents) {}

bool SuiteObject::allowed() {
    if (callerIsThisUser(*this)) return true;
    sendErrorReply(QDBusError::AccessDenied, kRefused);
    return false;
}

// The transport commands answer nothing: they run as a click does, from the event loop, and
// never inside the bus's delivery (a transition may fade and wait).
void SuiteObject::Segue() {
    if (allowed()) afterReply([this] { suite_.segue(); });
}
void SuiteObject::Start() {
    if (allowed()) afterReply([this] { suite_.start(); });
}
void SuiteObject::Stop() {
    if (allowed()) afterReply([this] { suite_.stop(); });
}
void SuiteObject::OpenPlaylist(const QString& name, bool insert, bool interrupt) {
    if (allowed()) suite_.openPlaylist(name, insert, interrupt);
}
void SuiteObject::SetAutomaticMode(bool on) {
    if (allowed()) suite_.automaticMode(on);
}
void SuiteObject::SetEvents(bool on) {
    if (allowed()) suite_.events(on);
}
void SuiteObject::SetRules(bool on) {
    if (allowed()) suite_.rules(on);
}
void SuiteObject::SetMicrophone(bool on) {
    if (allowed()) suite_.microphone(on);
}
bool SuiteObject::InsertTrack(const QString& name, bool interrupt) {
    if (!allowed()) return false;
    return suite_.insertTrack(name, interrupt) == Outcome::Done;
}
bool SuiteObject::InsertCategory(const QString& name, bool interrupt) {
    if (!allowed()) return false;
    return suite_.insertCategory(name, interrupt) == Outcome::Done;
}
void SuiteObject::Preferences() {
    if (allowed()) afterReply([this] { suite_.preferences(); });
}
void SuiteObject::Quit() {
    if (allowed()) afterReply([this] { suite_.quit(); });
}
void SuiteObject::OpenDocuments(const QStringList& paths) {
    if (!allowed()) return;
    afterReply([this, paths] {
        for (const QString& path : paths) documents_.Event_OpenDocument(path);
    });
}
void SuiteObject::Show() {
    if (allowed()) afterReply([] { window().raise(); });
}

// ---- MPRIS ----

MprisObject::MprisObject(ScriptingSuite& suite, QObject* parent) : QObject(parent), suite_(suite) {
    new MprisRoot(this);
    new MprisPlayer(this);
}

MprisRoot::MprisRoot(MprisObject* parent) : QDBusAbstractAdaptor(parent), object_(*parent) {}

void MprisRoot::Raise() {
    if (callerIsThisUser(object_)) afterReply([] { window().raise(); });
}

void MprisRoot::Quit() {
    if (!callerIsThisUser(object_)) {
        object_.sendErrorReply(QDBusError::AccessDenied, kRefused);
        return;
    }
    ScriptingSuite* suite = &object_.suite();
    afterReply([suite] { suite->quit(); });
}

MprisPlayer::MprisPlayer(MprisObject* parent) : QDBusAbstractAdaptor(parent), object_(*parent) {}

bool MprisPlayer::allowed() {
    if (callerIsThisUser(object_)) return true;
    object_.sendErrorReply(QDBusError::AccessDenied, kRefused);
    return false;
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
    QVariantMap map{{QStringLiteral("mpris:trackid"),
                     QVariant::fromValue(QDBusObjectPath(
                         QStringLiteral("/com/brunholdmedia/Kelvara/track/%1").arg(facts.record)))},
                    {QStringLiteral("xesam:title"), facts.title},
                    {QStringLiteral("mpris:length"), static_cast<qlonglong>(facts.seconds * 1e6)}};
    if (!facts.artist.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), QStringList{facts.artist});
    if (!facts.album.isEmpty()) map.insert(QStringLiteral("xesam:album"), facts.album);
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
    if (allowed() && window().mediaKeysOn()) afterReply([] { window().mediaKey(17); });
}
void MprisPlayer::Previous() {
    if (allowed() && window().mediaKeysOn()) afterReply([] { window().mediaKey(18); });
}
void MprisPlayer::PlayPause() {
    if (allowed() && window().mediaKeysOn()) afterReply([] { window().mediaKey(16); });
}
void MprisPlayer::Pause() {
    if (allowed() && window().mediaKeysOn()) afterReply([this] { object_.suite().stop(); });
}
void MprisPlayer::Stop() {
    if (allowed() && window().mediaKeysOn()) afterReply([this] { object_.suite().stop(); });
}
void MprisPlayer::Play() {
    if (allowed() && window().mediaKeysOn()) afterReply([this] { object_.suite().start(); });
}

bool MprisPlayer::canControl() const { return window().mediaKeysOn(); }

}  // namespace scripting
