// Opening media on a player index: the choice of engine kind, the open itself, the cue
// sheet beside the file, and unloading an index.
#include <QDir>
#include <QFile>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/ASSPlayerSingleton.h"
#include "playback/AVEngine.h"
#include "playback/AVEngineServices.h"
#include "playback/VideoView.h"
#include "playback/myHTMLAudioPlayer.h"

namespace {

bool isAudioExtension(const QString& ext) {
    static const QStringList audio = {
        QStringLiteral("m4a"), QStringLiteral("mp2"),  QStringLiteral("mp3"),
        QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("aifc"),
        QStringLiteral("wav"), QStringLiteral("caf"),  QStringLiteral("aac"),
        QStringLiteral("ac3"), QStringLiteral("snd"),  QStringLiteral("sd2")};
    return audio.contains(ext, Qt::CaseInsensitive);
}

// The extension a file without one is taken to have, from its type code.
QString extensionForTypeCode(const QString& code) {
    const auto is = [&](const char* c) {
        return code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
    };
    if (is("Mp3 ") || is("MPG3")) return QStringLiteral("mp3");
    if (is("M4A ")) return QStringLiteral("m4a");
    if (is("M4P ")) return QStringLiteral("m4p");
    if (is("mpg4")) return QStringLiteral("mp4");
    if (is("AIFF")) return QStringLiteral("aif");
    if (is("WAVE")) return QStringLiteral("wav");
    return {};
}

bool isScripted(std::int64_t kind) { return kind == AVEngine::ASS || kind == AVEngine::MK; }

}  // namespace

double AVEngine::openFile(const QFileInfo& file, std::int64_t record, std::int64_t index,
                          bool pitchLock, bool previewRule) {
    return catchAll(
        "AVEngine.openFile",
        [&]() -> double {
            checkedIndex(index);
            AVEngineServices& svc = Seam<AVEngineServices>::get();
            OpenCount[index] += 1;
            playerType[index] = forceAVA ? AVA : AU;
            cueSheet[index].clear();
            openedFile[index] = {};

            QFileInfo media = file;
            bool isStream = false;
            if (record != 0) {
                zuDb& library = zuDbMod::zuData();
                const QString path = library.filepath(record, 0);
                if (svc.isStreamingURL(path)) {
                    QString url = path.trimmed();
                    if (url.startsWith(QLatin1String("icy://"), Qt::CaseInsensitive))
                        url = QStringLiteral("http://") + url.mid(6);
                    url = svc.GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(url);
                    // A feed that resolves to nothing goes on with the file given.
                    if (!url.isEmpty()) {
                        playerType[index] = Stream;
                        // An address the stream player does not take is an open that failed,
                        // as a missing file's: the caller tells which row it was and goes on.
                        auto* stream = dynamic_cast<myHTMLAudioPlayer*>(player(index));
                        if (!stream || !stream->OpenURL(url, record)) return -43;
                        isStream = true;
                    }
                } else {
                    media = library.getSongFile(record, 0, false);
                }
            }

            if (!isStream) {
                if (encodedecode::isNone(media)) return -43;
                media = QFileInfo(media.absoluteFilePath());
                if (!media.exists()) return -43;
                if (!media.isReadable()) return -403;

                QString ext = encodedecode::extension(media).toLower();
                if (ext.isEmpty()) ext = extensionForTypeCode(encodedecode::MacType(media));

                // Engine kind by extension. A WAV file holding MPEG audio needs nothing
                // here: the decoder reads it by content, under its own name.
                std::int64_t kind = QT;
                if (isAudioExtension(ext)) {
                    kind = forceAVA ? AVA : AU;
                } else if (ext == QLatin1String("flac")) {
                    if (forceAVA || svc.FLACSampleRate(media) > 96000)
                        kind = AVA;
                    else
                        kind = AU;
                } else if (ext == QLatin1String("m4p") || ext == QLatin1String("movpkg")) {
                    kind = ASS;
                }
                if (kind == ASS) scriptedPlayer().init();

                // The library preview plays audio on the cue output's first pair through
                // the AVAudioPlayer engine.
                if (previewRule && !isScripted(kind) && index == 5 && record > 0 &&
                    !svc.isVideo(record) && svc.cueOutPopChanIndex() == 0)
                    kind = AVA;
                // Sound effects and the other high indexes; the ambient video on the movie
                // player.
                if (index > 5 && !isScripted(kind)) kind = index == 8 ? QT : AVA;
                // Long files (more than 45 minutes).
                if (kind == AU && svc.lengthNativeSeconds(media, record) / 60 > 45) kind = AVA;
                playerType[index] = kind;

                openedFile[index] = {media.absoluteFilePath(),
                                     platform::files::FileStamp::of(media.absoluteFilePath())};
                player(index)->OpenFile(media, record, pitchLock);
                readCueSheet(media, index);
            }

            if (videoShownWhileAlwaysClosed()) hideMe();
            svc.reapplyTrebleKnobs();
            const double d = player(index)->GetDuration();
            return d <= 0.01 ? -1.0 : d;
        },
        0.0);
}

void AVEngine::readCueSheet(const QFileInfo& media, std::int64_t index) {
    const QDir folder = media.absoluteDir();
    QFileInfo cue(folder.filePath(media.completeBaseName() + QStringLiteral(".cue")));
    if (!cue.exists()) cue = QFileInfo(folder.filePath(media.fileName() + QStringLiteral(".cue")));
    if (!cue.exists()) return;
    // A cue sheet is a small text; a huge file of that name is not read into memory.
    if (cue.size() > kMaxCueSheetBytes) return;
    QFile f(cue.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("Cannot read the cue sheet ") + cue.absoluteFilePath());
    cueSheet[index] = QString::fromUtf8(f.readAll());
}

bool AVEngine::fixWAVwithMPEGinside(const QFileInfo& file) {
    if (encodedecode::isNone(file) || !file.exists()) return false;
    QFile f(file.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray riff = f.read(4);
    f.read(4);  // the chunk size
    const QByteArray wave = f.read(7);
    if (riff.compare("RIFF", Qt::CaseInsensitive) != 0 ||
        wave.compare("WAVEfmt", Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray head = f.read(1000).toLower();
    return head.contains("a=mpeg1l2");
}

void AVEngine::clearPlayer(std::int64_t index) {
    catchAll("AVEngine.clearPlayer", [&] {
        const std::int64_t k = playerType[checkedIndex(index)];
        MyPlayer* p = player(index);
        // The track editor's preview player (index 5 as a movie) stays where the editor put it.
        if (!(index == 5 && k == QT)) {
            VideoView* view = viewOf(p);
            if (!view) view = viewOf(player(0));
            if (view) view->move(kParked, kParked);
        }
        p->OpenFile(QFileInfo(), 0, false);
        openedFile[index] = {};
        playerType[index] = AU;
        if (k != AU) player(index)->OpenFile(QFileInfo(), 0, false);
        hideMainVideoOrRestartAmbient(false);
    });
}

bool AVEngine::liveStream(std::int64_t index) { return playerType[checkedIndex(index)] == Stream; }

bool AVEngine::fileChangedSinceOpen(std::int64_t index) {
    const OpenedFile& opened = openedFile[checkedIndex(index)];
    return opened.stamp.changedInPlace(platform::files::FileStamp::of(opened.path));
}

bool AVEngine::streamOpenFailed(std::int64_t index) {
    if (!liveStream(index)) return false;
    const auto* stream = dynamic_cast<const myHTMLAudioPlayer*>(player(index));
    return stream && stream->openFailed();
}
