#include "playback/myHTMLAudioPlayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <cmath>
#include <utility>

#include "platform/audio/SoundServerRouting.h"
#include "platform/stream/StreamUrl.h"
#include "platform/stream/VlcEngine.h"
#include "playback/PagePictures.h"
#include "playback/StreamWebViewPage.h"

namespace {

// Shared by every stream player.
struct VlcShared {
    bool VLCLoaded = false;
    bool hasOutput = false;  // lastAudioOutput has been set
    QString lastAudioOutput;
    std::shared_ptr<VlcInstance> v;
    QStringList extraArguments;
    std::function<void(const QString&)> reportLine;
    std::function<QString()> playOutput;
};

VlcShared& shared() {
    static VlcShared s;
    return s;
}

void displayline(const QString& text) {
    if (shared().reportLine)
        shared().reportLine(text);
    else
        qWarning().noquote() << text;
}

}  // namespace

void myHTMLAudioPlayer::setReportLine(std::function<void(const QString&)> f) {
    shared().reportLine = std::move(f);
}
bool myHTMLAudioPlayer::hasReportLine() { return bool(shared().reportLine); }
void myHTMLAudioPlayer::setPlayOutputDevice(std::function<QString()> f) {
    shared().playOutput = std::move(f);
}
bool myHTMLAudioPlayer::hasPlayOutputDevice() { return bool(shared().playOutput); }
void myHTMLAudioPlayer::setExtraVlcArgumentsForTesting(const QStringList& arguments) {
    shared().extraArguments = arguments;
}
void myHTMLAudioPlayer::resetVlcForTesting() {
    shared().v.reset();
    shared().hasOutput = false;
    shared().lastAudioOutput.clear();
}

myHTMLAudioPlayer::myHTMLAudioPlayer(StreamWebView* view, QObject* parent)
    : QObject(parent), view_(view), pictures_(std::make_unique<PagePictures>([this] {
          return script(QStringLiteral("frame();"));
      })) {
    // An empty page until the first web-view stream (an own view starts empty, and is only
    // made when the player page is first needed: most streams play through libvlc).
    if (view_) view_->loadPage(QString());
}

StreamWebView* myHTMLAudioPlayer::view() {
    if (!view_) {
        ownView_ = std::make_unique<StreamWebViewPage>();
        view_ = ownView_.get();
    }
    return view_;
}

QString myHTMLAudioPlayer::script(const QString& text) {
    if (!view_ && !inited) return {};
    return view()->runScript(text);
}

myHTMLAudioPlayer::~myHTMLAudioPlayer() {
    pictures_->setSink(nullptr);
    if (mp) mp->Stop();
    emit Close();
}

void myHTMLAudioPlayer::setFrameSink(VideoFrameSink* sink) { pictures_->setSink(sink); }

// The hls.js player (light build) the page carries for HLS video.
static QString hlsScript() {
    static const QString text = [] {
        QFile file(QStringLiteral(":/scripts/hls.light.min.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return text;
}

QString myHTMLAudioPlayer::playerPage() {
    // An HLS video plays through hls.js where the engine cannot play the playlist itself;
    // its pictures are drawn for the program by frame() (the page has no window).
    return QStringLiteral(
               "<!DOCTYPE html>\n<html style=\"margin:0;padding:0\">\n<head><meta "
               "charset=\"utf-8\">\n<script>\n") +
           hlsScript() +
           QStringLiteral(
               "\n</script>\n</head>\n<body style=\"margin:0;padding:0\">\n"
               "<video id=\"vid\" style=\"margin:0;padding:0;width:100%;height:100%\"></video>\n"
               "<script>\n"
               "var myPlayer = null;\n"
               "function load(url) { if (myPlayer != null) unLoad(); myPlayer = new Audio(url); }\n"
               "function loadVideo(url) { myPlayer = document.getElementById('vid'); "
               "if (myPlayer.canPlayType('application/vnd.apple.mpegurl') == '' && "
               "typeof Hls != 'undefined' && Hls.isSupported()) { "
               "if (myPlayer.hls) myPlayer.hls.destroy(); myPlayer.hls = new Hls(); "
               "myPlayer.hls.loadSource(url); myPlayer.hls.attachMedia(myPlayer); } "
               "else { myPlayer.src = url; myPlayer.load(); } }\n"
               "function play() { myPlayer.play(); }\n"
               "function pause() { myPlayer.pause(); }\n"
               "function volumeSet(myVol) { myPlayer.volume = myVol; }\n"
               "function duration() { return myPlayer.duration; }\n"
               "function getVolume() { return myPlayer.volume; }\n"
               "function currentTime() { return myPlayer.currentTime; }\n"
               "function unLoad() { myPlayer.pause(); "
               "if (myPlayer.hls) { myPlayer.hls.destroy(); myPlayer.hls = null; } "
               "myPlayer = null; }\n"
               "function frame() { if (myPlayer == null || !myPlayer.videoWidth) return ''; "
               "var c = document.createElement('canvas'); c.width = myPlayer.videoWidth; "
               "c.height = myPlayer.videoHeight; c.getContext('2d').drawImage(myPlayer, 0, 0); "
               "return c.toDataURL('image/jpeg', 0.85); }\n"
               "</script>\n</body>\n</html>\n");
}

QString myHTMLAudioPlayer::scriptLiteral(const QString& text) {
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\''))
            out += QStringLiteral("\\'");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QChar(0x2028) || c == QChar(0x2029))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

QString myHTMLAudioPlayer::streamSuffixed(const QString& url) {
    if (url.contains(QLatin1String(";stream/1"), Qt::CaseInsensitive)) return url;
    if (url.endsWith(QLatin1Char('/'))) return url + QStringLiteral(";stream/1");
    const int slashes = url.indexOf(QLatin1String("//"));
    const QString rest = slashes < 0 ? url : url.mid(slashes + 2);
    if (!rest.contains(QLatin1Char('/'))) return url + QStringLiteral("/;stream/1");
    return url;
}

void myHTMLAudioPlayer::ResetBrowsr() {
    inited = true;
    playing = false;
    // The view holds back the scripts given while the page loads and runs them once it has
    // loaded, so the page's functions exist for the next call without a wait here.
    view()->loadPage(playerPage());
}

bool myHTMLAudioPlayer::OpenURL(const QString& url, std::int64_t rec) {
    // Only internet streams: a file or device path never reaches libvlc or the page. A
    // refused address is an open that failed: what was open is dropped, the player is left
    // empty, and the caller tells the operator (as it tells of any open that failed).
    if (!streamurl::isStreamUrl(url)) {
        if (record != 0 || playing || useVLC || isVideo) OpenFile(QFileInfo(), 0, false);
        isVideo = false;
        return false;
    }
    isVideo = false;
    pictures_->stop();
    if (playing) OpenFile(QFileInfo(), 0, false);
    record = rec;
    useVLC = false;
    const bool hlsVideo = url.right(5).compare(QLatin1String("m3u8v"), Qt::CaseInsensitive) == 0;
    if (!hlsVideo) {
        useVLC = OpenURLVLC(url);
        if (useVLC) return true;
    }
    if (!inited) ResetBrowsr();
    if (hlsVideo) {
        const int at = url.indexOf(QLatin1String("m3u8v"), 0, Qt::CaseInsensitive);
        script(QStringLiteral("loadVideo(") + scriptLiteral(url.left(at) + QStringLiteral("m3u8")) +
               QStringLiteral(");"));
        isVideo = true;
        pictures_->start();
        return true;
    }
    script(QStringLiteral("load(") + scriptLiteral(streamSuffixed(url)) + QStringLiteral(");"));
    return true;
}

void myHTMLAudioPlayer::routeToOutput(const QString& device) {
    // The play output is a device of the program's engine: the stream sounds on the sound
    // server's sink that stands for it. The server is asked on the routing's worker, never on
    // the main thread; the player takes the sink when the answer comes, playing or not.
    const std::uint64_t open = ++vlcOpens_;
    QPointer<myHTMLAudioPlayer> self(this);
    soundserver::route({device, QString()}, {}, [self, open](const soundserver::Routed& routed) {
        if (self && self->vlcOpens_ == open && self->mp) self->mp->setOutputDevice(routed.sink);
    });
}

bool myHTMLAudioPlayer::OpenURLVLC(const QString& url) {
    auto& s = shared();
    // The system's libvlc is linked; a refused instance is what a missing engine looks like.
    const QString device = s.playOutput ? s.playOutput() : QString();
    if (!s.hasOutput || device != s.lastAudioOutput || !s.v) {
        QStringList args = {QStringLiteral("--no-video-title-show"),
                            QStringLiteral("--verbose=0"),
                            QStringLiteral("--no-media-library"),
                            QStringLiteral("--no-sub-autodetect"),
                            QStringLiteral("--no-video"),
                            QStringLiteral("--ignore-config")};
        args += s.extraArguments;
        auto instance = std::make_shared<VlcInstance>(args);
        if (instance->Handle() == 0) {
            displayline(QStringLiteral(
                "Failed to initialize VLC library, will use WebKit framework instead."));
            return false;
        }
        s.v = instance;
        const QString name = QCoreApplication::applicationName();
        const QString version = QCoreApplication::applicationVersion();
        s.v->SetUserAgent(name + QLatin1Char(' ') + version, name + QLatin1Char('/') + version);
        s.lastAudioOutput = device;
        s.hasOutput = true;
        s.VLCLoaded = true;
    }
    m = VlcMedia::MediaWithURL(s.v, url);
    if (!m) {
        displayline(QStringLiteral("Failed to open VLC URL, will use WebKit framework instead."));
        return false;
    }
    mp = std::make_unique<VlcMediaPlayer>(m);
    if (mp->Handle() != 0) {
        routeToOutput(device);
        return true;
    }
    displayline(QStringLiteral("Failed to init VLC player, will use WebKit framework instead."));
    return false;
}

void myHTMLAudioPlayer::OpenFile(const QFileInfo& file, std::int64_t, bool) {
    if (!file.filePath().isEmpty()) return;  // streams open through OpenURL only
    pictures_->stop();
    if (useVLC) {
        if (VlcMediaPlayer* player = vlc()) player->Stop();
    } else if (view_) {
        // Only a page that was made is reset: clearing a player that never played through
        // the page must not start the web engine for it.
        if (inited) script(QStringLiteral("unLoad();"));
        ResetBrowsr();
    }
    record = 0;
    playing = false;
    useVLC = false;
    openAgainOnAnswer_ = false;
}

void myHTMLAudioPlayer::Play() {
    playing = true;
    // Started while the sound server is gone, or answers nothing, the stream would play
    // unheard: it starts once the server takes sound, as one that was playing is opened
    // again after a server that went.
    if (useVLC && (serverGone_ || serverStill_)) {
        openAgainOnAnswer_ = serverStill_;
        return;
    }
    if (VlcMediaPlayer* player = vlc())
        player->Play();
    else
        script(QStringLiteral("play();"));
}

bool myHTMLAudioPlayer::openFailed() const {
    const VlcMediaPlayer* player = vlc();
    return playing && player && player->endedUnheard();
}

void myHTMLAudioPlayer::soundServerGone(bool gone) {
    const bool returned = serverGone_ && !gone;
    serverGone_ = gone;
    VlcMediaPlayer* player = vlc();
    if (!returned || !playing || !player) return;
    displayline(QStringLiteral("The sound server is back: the stream is opened again."));
    player->Stop();
    player->Play();
}

void myHTMLAudioPlayer::soundServerStandsStill(bool still) {
    if (still == serverStill_) return;
    serverStill_ = still;
    VlcMediaPlayer* player = vlc();
    if (still) {
        // A stream that has not sounded yet, or has only begun to, waits for its output on the
        // server and is opened again once it answers: libvlc's output starts the sound about
        // its network caching after the first data, and a stall that caught that start (told
        // some 0.75 s after it began, the stream's clock running on) left the output corked,
        // the stream silent after the stall while it seemed to play.
        openAgainOnAnswer_ = playing && player && player->Time() < kStartingMs;
        return;
    }
    const bool again = std::exchange(openAgainOnAnswer_, false);
    if (!again || !playing || !player || serverGone_) return;
    player->Stop();
    player->Play();
}

void myHTMLAudioPlayer::Stop() {
    playing = false;
    if (VlcMediaPlayer* player = vlc())
        player->Stop();
    else
        script(QStringLiteral("pause();"));
}

double myHTMLAudioPlayer::GetPosition() {
    if (VlcMediaPlayer* player = vlc()) return double(player->Time()) / 1000.0;
    bool ok = false;
    const double t = script(QStringLiteral("currentTime();")).toDouble(&ok);
    return ok && std::isfinite(t) ? t : 0;
}

std::int64_t myHTMLAudioPlayer::getVolume() {
    if (VlcMediaPlayer* player = vlc()) return std::int64_t(double(player->Volume()) * 2.55);
    bool ok = false;
    const double v = script(QStringLiteral("getVolume();")).toDouble(&ok);
    return ok && std::isfinite(v) ? std::int64_t(v * 255) : 0;
}

void myHTMLAudioPlayer::setVolume(std::int64_t volume) {
    if (VlcMediaPlayer* player = vlc()) {
        player->Volume(int(double(volume) / 2.55));
        return;
    }
    if (volume > 255) volume = 255;
    script(QStringLiteral("volumeSet(") + QString::number(double(volume) / 255.0, 'g', 17) +
           QStringLiteral(");"));
}
