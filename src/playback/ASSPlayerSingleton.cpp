// The scripted player's start-up, its one road to the script (callAS, with the error policy
// that turns the players' errors into the operator's warnings) and the document names.
#include "playback/ASSPlayerSingleton.h"

#include <QCoreApplication>

#include "core/RuntimeException.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"
#include "playback/ASSPlayerHost.h"

namespace {

ASSPlayerSingleton::ScriptFactory& scriptFactory() {
    static ASSPlayerSingleton::ScriptFactory f;
    return f;
}

const QString kCR = QStringLiteral("\r");

}  // namespace

void ASSPlayerSingleton::setScriptFactoryForTesting(ScriptFactory factory) {
    scriptFactory() = std::move(factory);
}

ASSPlayerSingleton::ASSPlayerSingleton() = default;
ASSPlayerSingleton::~ASSPlayerSingleton() = default;

std::size_t ASSPlayerSingleton::slot() const {
    if (channel < 0 || channel >= kSlots)
        throw OutOfBoundsException(QStringLiteral("Scripted player slot out of range: ") +
                                   QString::number(channel));
    return std::size_t(channel);
}

void ASSPlayerSingleton::stamp(const QString& warning) {
    if (stamp_) stamp_(QString::number(platform::ticks()) + QLatin1Char('\t') + warning);
}

void ASSPlayerSingleton::init() {
    if (inited) return;
    inited = true;  // first: the rest runs once per run, however it ends
    // The players are started by this program itself and ended by it: no other process is
    // looked for or ended here.
    myASS = scriptFactory() ? scriptFactory()() : std::make_unique<MprisPlayerScript>();
    myASS->setLateFailures([this](const PlayerScript::LateFailure& f) { scriptFailedLater(f); });
    ScriptError error;
    if (myASS->compile(error)) return;
    const QString unknown = QStringLiteral("Unknown error");
    Seam<encodedecode::AlertService>::get().dialog(
        QStringLiteral("There was an error setting up the DRM playback engine.") +
        QStringLiteral("\n\n") + error.message.value_or(unknown) + QStringLiteral("\n\n") +
        error.brief.value_or(unknown) + QStringLiteral("\n\n") + error.number.value_or(unknown));
}

std::optional<ScriptReply> ASSPlayerSingleton::callAS(const QString& name,
                                                      const QVariantList& params) {
    slot();  // a slot out of range fails before anything runs
    if (!inited) init();
    if (!myASS) return std::nullopt;
    std::optional<ScriptError> error;
    std::optional<ScriptReply> reply;
    try {
        reply = myASS->run(name, params, error);
    } catch (...) {
        return std::nullopt;  // a failure of the platform while the handler runs
    }
    if (!error) return reply;
    reportError(name, *error);
    return std::nullopt;
}

void ASSPlayerSingleton::scriptFailedLater(const PlayerScript::LateFailure& failure) {
    const bool media = failure.handler.contains(QLatin1String("ITunes"));
    for (std::size_t s = 0; s < std::size_t(kSlots); ++s) {
        const bool concerned =
            hasFile(s) && (media ? useiTunes[s]
                                 : !useiTunes[s] && !failure.document.isEmpty() &&
                                       myQTDoc[s] == failure.document);
        if (!concerned) continue;
        channel = std::int64_t(s);
        if (failure.refused) {
            // No player holds the track: every later step skips it, and its length reads 0,
            // which the host and the decks take for a track that did not open.
            refused_[s] = true;
            useiTunes[s] = false;
            myQTDoc[s].clear();
        }
        reportError(failure.handler, failure.error);
        return;
    }
}

void ASSPlayerSingleton::reportError(const QString& name, const ScriptError& error) {
    const std::size_t s = slot();
    const bool media = name.contains(QLatin1String("ITunes"));
    QString text = error.message.value_or(QStringLiteral("Unknown error")) + QStringLiteral(" (") +
                   error.number.value_or(QStringLiteral("0")) + QLatin1Char(')') + kCR;

    // The player the handler drives, as its messages name it: a message of the document
    // player names it, or gets it in place of "Application".
    const QString player = scriptPlayerName(media);
    const QString documentPlayer = scriptPlayerName(false);

    // Not running: nothing to say while the player runs after all.
    if (text.contains(QLatin1String("-600"))) {
        const qsizetype at = text.indexOf(QLatin1String("Application"));
        if (at >= 0) text.replace(at, 11, QStringLiteral("The ") + player);
        if (myASS->applicationRunning(media)) return;
    }
    // The document is gone: the next document call opens the file again.
    if (text.contains(QLatin1String("-1728"))) {
        if (!useiTunes[s]) myQTDoc[s] = QStringLiteral("1");
        return;
    }
    if (text.contains(documentPlayer)) {
        if (QCoreApplication::applicationFilePath().contains(QLatin1String("/AppTranslocation"))) {
            text = kCR +
                   QStringLiteral(
                       "Warning: Kelvara is currently in quarantine because it’s "
                       "running from inside your Downloads folder. ") +
                   QStringLiteral(
                       "While in quarantine it can’t play older DRM tracks. To fix "
                       "this, quit Kelvara and move it out of your Downloads folder.");
        } else if (text.contains(QLatin1String("-10006"))) {
            myQTDoc[s] = QStringLiteral("1");
            return;
        }
    }
    // Not allowed to control the players: told once per error and file.
    if (text.contains(QLatin1String("1743"))) {
        const QString key =
            text + (hasFile(s) ? myFile[s].absoluteFilePath() : QStringLiteral("NIL"));
        if (lastErrorAndTrack_ == key) return;
        lastErrorAndTrack_ = key;
        text = kCR + QStringLiteral("Warning: The session bus refused Kelvara's commands to the ") +
               player +
               QStringLiteral(
                   ", which plays 'Protected' DRM audio files. Allow Kelvara to call the "
                   "player's MPRIS interface (org.mpris.MediaPlayer2) on the session bus: "
                   "check the bus's policy, or the sandbox's permissions (for a Flatpak, "
                   "--talk-name=org.mpris.MediaPlayer2.*).") +
               kCR + kCR + text;
    }
    // A player closed under the program.
    if (text.contains(QLatin1String("-600")) ||
        text.contains(QLatin1String("Connection is invalid"))) {
        if (text.contains(documentPlayer)) {
            text = kCR + QStringLiteral("Warning: Do not close the ") + documentPlayer +
                   QStringLiteral(
                       " while it plays 'Protected' DRM audio files. Kelvara controls it in "
                       "the background over the session bus.") +
                   kCR + kCR + text;
            myQTDoc[s] = QStringLiteral("1");
        }
        if (media)
            text = kCR + QStringLiteral("Warning: Do not close the ") + player +
                   QStringLiteral(
                       " while it plays subscription tracks. Kelvara controls it in the "
                       "background over the session bus.") +
                   kCR + kCR + text;
    }
    // Any other error, as the player gave it (its message names the player).
    if (!text.contains(QLatin1String("Warning:")))
        text = kCR + QStringLiteral("DRM Playback error: ") + text;
    ASSPlayerHost& host = Seam<ASSPlayerHost>::get();
    if (!reportHolds(host, text)) host.logline(text, true, false, false);
    stamp(text);
}

QString ASSPlayerSingleton::getDocument(std::int64_t which) {
    if (which < 0 || which >= kSlots)
        throw OutOfBoundsException(QStringLiteral("Scripted player slot out of range: ") +
                                   QString::number(which));
    const auto s = std::size_t(which);
    if (myQTDoc[s] != QLatin1String("1")) return myQTDoc[s];
    if (!hasFile(s)) return {};
    const auto left = getQTWindowPos();
    const auto right = getQTWindowPos();
    if (!left || !right) throw RuntimeException(QStringLiteral("No place for the player window"));
    const std::optional<ScriptReply> reply = callAS(
        QStringLiteral("openFileQT"), {myFile[s].absoluteFilePath(), left->first, right->second});
    myQTDoc[s] = reply ? documentNameOf(reply->description) : QStringLiteral("1");
    return myQTDoc[s];
}
