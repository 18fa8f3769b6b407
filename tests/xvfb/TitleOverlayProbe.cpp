// The now-playing title overlay over a playing movie under a real X server: a movie plays
// in a video view shown as the video window, the overlay options are switched on, and the
// overlay is made over the view with its Qt WebEngine page. After the poll has handed the
// page the playing track, the page's text block is read back and two pictures are saved:
// the screen as the X server has it, and the overlay's own picture laid over the video's
// (what a compositing window manager shows; Xvfb has none, so on its screen the page's
// transparent parts are not see-through). Exit 0 when the page shows the track's texts.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <functional>

#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "media/titles/VideoTitleOptions.h"
#include "media/titles/VideoTitlesHost.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayerHost.h"
#include "playback/QTAudioPlayer.h"
#include "playback/StreamWebViewPage.h"
#include "playback/VideoView.h"
#include "xvfb/ProbeSteps.h"

namespace {

struct ProbeHost : VideoTitlesHost {
    QWidget* video = nullptr;
    std::int64_t currentPlayingRecord() override { return 1; }
    TrackTexts trackTexts(std::int64_t) override {
        return {QStringLiteral("Blue Moon's <Return>"), QStringLiteral("Ora Veld"),
                QStringLiteral("Harbour Lights"), QStringLiteral("2001")};
    }
    bool coverShown() override { return false; }
    bool playLogWritePending() override { return false; }
    QString nowPlayingPicture(std::int64_t) override { return {}; }
    bool excludedFromLogging(std::int64_t) override { return false; }
    QWidget* videoWindow() override { return video; }
    bool videoShowing() override { return true; }
};

QString makeMovie(const QString& path) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return {};
    const int rc = QProcess::execute(
        ffmpeg, {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=s=640x360:r=25:d=30",
                 "-f", "lavfi", "-i", "sine=f=440:d=30:sample_rate=48000", "-c:v", "mpeg4", "-q:v",
                 "3", "-c:a", "pcm_s16le", "-shortest", path});
    return rc == 0 ? path : QString();
}

void after(int ms, std::function<void()> step) { QTimer::singleShot(ms, step); }

}  // namespace

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    // The web engine's own code mismatches its new and delete, which AddressSanitizer stops
    // on; the plain build runs this probe.
    std::puts("skipped: the web engine under AddressSanitizer");
    return 77;
#endif
    StreamWebViewPage::prepareEngine();
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString shots = QString::fromLocal8Bit(qgetenv("KELVARA_SHOT_DIR"));
    QTemporaryDir dir;
    ZuPreferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    encodedecode::setLogsFolder(dir.path());
    const auto store = [](std::int64_t id, const char* v) {
        encodedecode::resWrite(QString::fromLatin1(v), id, QFileInfo(), true);
    };
    store(VideoTitleOptions::kOverlayOn, "True");
    store(VideoTitleOptions::kIncludeYear, "True");
    store(VideoTitleOptions::kDuration, "20");
    store(VideoTitleOptions::kTextSize, "34");
    store(VideoTitleOptions::kTypeface, "DejaVu Sans");

    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>(
        std::vector<AudioDeviceInfo>{{1, QStringLiteral("Speakers"), 2}}));
    AUPlayerHostDefaults playerHost;
    Seam<AUPlayerHost>::install(&playerHost);
    const QString movie = makeMovie(dir.filePath(QStringLiteral("clip.mkv")));
    if (movie.isEmpty()) {
        std::puts("SKIP: no ffmpeg tool to make a movie");
        return 77;
    }
    VideoView video;
    video.setWindowTitle(QStringLiteral("Video"));
    video.setGeometry(200, 150, 640, 360);
    video.show();
    QTAudioPlayer player;
    player.setFrameSink(&video);
    player.OpenFile(QFileInfo(movie), 1, false);
    player.Play();

    ProbeHost host;
    host.video = &video;
    VideoTitleOptions options(host, makeWebTitlePageView);
    int status = 1;
    // The video window on the screen: the overlay is made and fades in; the poll's first
    // tick, 3 s later, sends the playing track. The page is read every half second until it
    // shows the track's texts, however long a busy machine takes to start the web engine
    // and load the page, up to the probe's limit.
    const auto showsTheTrack = [](const QString& shown) {
        return shown.contains(QLatin1String("Blue Moon's <Return>")) &&
               shown.contains(QLatin1String("Ora Veld")) &&
               shown.contains(QLatin1String("Harbour Lights (2001)"));
    };
    probesteps::whenShown(&video, [&] { options.ShowNowPlayingOverlay(); });
    QString lastShown;
    std::function<void()> readThePage;
    const auto whatThePageShows = [&](const QVariant& text) {
        lastShown = text.toString();
        if (!showsTheTrack(lastShown)) {
            after(500, readThePage);
            return;
        }
        std::printf("page shows: %s\n", qPrintable(lastShown));
        const QRect frame = options.winOverlay->geometry();
        QImage screen = app.primaryScreen()->grabWindow(0).toImage();
        QImage composed = video.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPainter g(&composed);
        g.drawImage(0, 0, options.winOverlay->grab().toImage());
        g.end();
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            screen.save(shots + QStringLiteral("/title-overlay-screen.png"));
            composed.save(shots + QStringLiteral("/title-overlay-composed.png"));
        }
        std::printf("overlay %d,%d %dx%d over video %d,%d; opacity %.2f\n", frame.x(), frame.y(),
                    frame.width(), frame.height(), video.mapToGlobal(QPoint()).x(),
                    video.mapToGlobal(QPoint()).y(), options.winOverlay->windowOpacity());
        status = frame.size() == video.size() ? 0 : 1;
        if (status != 0) std::puts("FAIL: the overlay does not cover the video window");
        app.exit(status);
    };
    readThePage = [&] {
        auto* view =
            options.winOverlay ? options.winOverlay->findChild<QWebEngineView*>() : nullptr;
        if (!view) {
            after(500, readThePage);
            return;
        }
        view->page()->runJavaScript(QStringLiteral("document.getElementById('show').textContent"),
                                    whatThePageShows);
    };
    after(3000, readThePage);
    after(probesteps::scaled(80000), [&] {
        if (!options.winOverlay)
            std::puts("FAIL: no overlay was made");
        else
            std::printf("FAIL: the page showed \"%s\", not the track's texts\n",
                        qPrintable(lastShown));
        app.exit(1);
    });
    const int rc = app.exec();
    player.Stop();
    Seam<AUPlayerHost>::install(nullptr);
    encodedecode::setZuPrefs(nullptr);
    return rc;
}
