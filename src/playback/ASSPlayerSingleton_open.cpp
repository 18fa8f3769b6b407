// The scripted player: opening a track in the right player (one subscription track at a
// time, a private copy for a file another slot holds open), starting it, and what the rest
// of the program asks of the media application.
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "core/RuntimeException.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"
#include "platform/files/PrivateTempFolder.h"
#include "playback/ASSPlayerHost.h"
#include "playback/ASSPlayerSingleton.h"
#include "playback/AUPlayerHost.h"

namespace {

const QString kTempPrefix = QStringLiteral("kelvara-protected-");

const QString kOneTrackWarning = QStringLiteral(
    "\rWarning: Only one Apple Music subscription track can be played at a time "
    "due to limitations imposed by Apple Music.\r");

// A private copy of a file: a unique name in the player's own folder, checked whole.
QFileInfo privateCopy(const QFileInfo& file) {
    const QString folder = ASSPlayerSingleton::tempFolder();
    if (folder.isEmpty()) return {};
    QTemporaryFile copy(QDir(folder).filePath(file.completeBaseName() +
                                              QStringLiteral(" TEMP-XXXXXX.") + file.suffix()));
    copy.setAutoRemove(false);
    QFile source(file.absoluteFilePath());
    if (!copy.open() || !source.open(QIODevice::ReadOnly)) return {};
    qint64 written = 0;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size()) break;
        written += chunk.size();
    }
    const QString path = copy.fileName();
    copy.close();
    if (written != source.size()) {
        QFile::remove(path);
        return {};
    }
    return QFileInfo(path);
}

}  // namespace

QString ASSPlayerSingleton::tempFolder() {
    // A folder of this run's own, made at the first copy and removed when the program ends;
    // the folders of earlier runs that ended abruptly are swept away first.
    static const platform::PrivateTempFolder folder = [] {
        platform::PrivateTempFolder::sweep(kTempPrefix, QDir::tempPath());
        return platform::PrivateTempFolder(kTempPrefix);
    }();
    return folder.path();
}

bool ASSPlayerSingleton::showOneTrackWarning(const QString& key, const QString& warning) {
    // A new refusal waits 3.5 s: the cueing tries again and again, and only a refusal that
    // still comes after that wait shows the warning, once for its file.
    const std::int64_t now = platform::ticks();
    if (lastWarning_ != key && lastWarningDelay_ == 0) lastWarningDelay_ = now + 210;
    if (now < lastWarningDelay_) return false;
    lastWarningDelay_ = 0;
    bool shown = false;
    ASSPlayerHost& host = Seam<ASSPlayerHost>::get();
    if (encodedecode::resRead(SettingsIds::DrmWarningOff) != QLatin1String("true") &&
        lastWarning_ != key && !reportHolds(host, warning)) {
        host.logline(warning, true, true, true);
        shown = true;
    }
    lastWarning_ = key;
    return shown;
}

void ASSPlayerSingleton::OpenFile(const QFileInfo& fileIn, std::int64_t record, bool) {
    const std::size_t s = slot();
    const auto back = [&] { channel = std::int64_t(s); };
    if (!(encodedecode::quitnow() && Seam<ASSPlayerHost>::get().mainWindowFullScreen())) {
        back();
        Stop();
        back();
        setClose();
    }
    myRecord[s] = 0;
    refused_[s] = false;
    if (fileIn.filePath().isEmpty() || !fileIn.exists()) return;
    QFileInfo file(fileIn.absoluteFilePath());
    myFile[s] = file;
    myRecord[s] = record;
    deleteTempFile[s] = false;

    const QString path = file.absoluteFilePath();
    if (lastITunesCheck_[s] != path) {
        lastITunesCheck_[s] = path;
        lastITunesCheckResult_[s] =
            musiclibrary::iTunesRequiredForPlayback(file, 0, nullptr, bitRateProbe);
    }
    useiTunes[s] = lastITunesCheckResult_[s];

    if (useiTunes[s]) {
        for (std::size_t i = 0; i < useiTunes.size(); ++i) {
            if (i == s || !useiTunes[i]) continue;
            myFile[s] = QFileInfo();
            useiTunes[s] = false;
            myRecord[s] = 0;
            stamp(kOneTrackWarning);
            showOneTrackWarning(kOneTrackWarning + file.fileName(), kOneTrackWarning);
            return;
        }
    } else {
        for (std::size_t i = 0; i < myFile.size(); ++i) {
            if (i == s || !hasFile(i) ||
                myFile[i].absoluteFilePath() != myFile[s].absoluteFilePath())
                continue;
            // The same file is open in another slot: this slot plays a private copy of it.
            const QFileInfo copy = privateCopy(myFile[s]);
            if (copy.filePath().isEmpty()) continue;  // not copied: the file itself
            myFile[s] = copy;
            deleteTempFile[s] = true;
        }
    }

    back();
    if (useiTunes[s]) {
        const std::optional<ScriptReply> reply =
            callAS(QStringLiteral("openFileITunes"), {myFile[s].absoluteFilePath()});
        if (iTunesInitVolume == 0) {
            const std::optional<double> v = reply ? reply->doubleValue() : std::nullopt;
            iTunesInitVolume = v ? *v : 50;
        }
    } else {
        back();
        const auto left = getQTWindowPos();
        const auto right = getQTWindowPos();
        if (!left || !right)
            throw RuntimeException(QStringLiteral("No place for the player window"));
        back();
        const std::optional<ScriptReply> reply =
            callAS(QStringLiteral("openFileQT"),
                   {myFile[s].absoluteFilePath(), left->first, right->second});
        myQTDoc[s] = reply ? documentNameOf(reply->description) : QStringLiteral("1");
    }
    myRate[s] = 1.0;
    lastPOS[s] = 0.0;
    back();
    Stop();  // waits paused for Play; the media application's open has started it
}

void ASSPlayerSingleton::Play() {
    const std::size_t s = slot();
    if (encodedecode::quitnow()) return;
    playing[s] = true;
    // Nothing can hear it while the sound server is gone or stands still: it starts once the
    // server takes sound again.
    if (!held() && useiTunes[s]) {
        callAS(QStringLiteral("playITunes"), {});
    } else if (!held()) {
        channel = std::int64_t(s);
        SetRate(myRate[s]);
    }
    if (outputLockChannel == -1) outputLockChannel = std::int64_t(s);
    if (didSetOutput) return;
    channel = std::int64_t(s);
    SetOutput(auplayerhost::defaultOutputRole(), 0);
}

bool ASSPlayerSingleton::isiTunesBusy() {
    const std::size_t s = slot();
    for (std::size_t i = 0; i < useiTunes.size(); ++i)
        if (i != s && useiTunes[i]) return true;
    return false;
}

void ASSPlayerSingleton::quitHelpers() { callAS(QStringLiteral("quitQT"), {}); }
