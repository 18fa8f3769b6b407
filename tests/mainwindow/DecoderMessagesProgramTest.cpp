// FFmpeg's messages as the program routes them from its start: a decoder's warning (one it
// gives of an oddity of a file it still plays) is a debug line of the program's log (category
// kelvara.decoder), written only when that is asked for, never a line on the error output;
// FFmpeg's errors are the category's warnings. An MP3 decoded as the program decodes it gives
// no warning (its encoder delay, skipped, leaves the frames' times right).
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "mainwindow/Program.h"
#include "platform/audio/AudioDecoder.h"
#include "playback/AVEngineTestSupport.h"

namespace {

struct Logged {
    QtMsgType type;
    QString category;
    QString text;
};

QMutex loggedMutex;
std::vector<Logged> logged;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QMutexLocker lock(&loggedMutex);
    logged.push_back({type, QString::fromUtf8(context.category), text});
}

// What the decoder category wrote since the last look, as "debug: text" lines.
std::vector<QString> decoderLines() {
    const QMutexLocker lock(&loggedMutex);
    std::vector<QString> lines;
    for (const Logged& l : logged)
        if (l.category == QLatin1String("kelvara.decoder"))
            lines.push_back((l.type == QtDebugMsg     ? QStringLiteral("debug: ")
                             : l.type == QtWarningMsg ? QStringLiteral("warning: ")
                                                      : QStringLiteral("other: ")) +
                            l.text);
    logged.clear();
    return lines;
}

// An MP3 as encoders write them, with the encoder's delay in its header, which the decoder
// skips; empty when the ffmpeg program could not make it.
QString writeMp3(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("tone.mp3"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                  "sine=frequency=440:sample_rate=44100:duration=1", "-c:a", "libmp3lame", path});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0 ? path : QString();
}

// Opens and reads the start of the file.
void decode(const QString& path) {
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(path, 48000));
    std::vector<float> frames(4096 * 2);
    decoder.read(frames.data(), 4096);
}

std::string joined(const std::vector<QString>& lines) {
    QString all;
    for (const QString& l : lines) all += l + QLatin1Char('\n');
    return all.toStdString();
}

bool mentions(const std::vector<QString>& lines, const QString& start, const char* text) {
    for (const QString& l : lines)
        if (l.startsWith(start) && l.contains(QLatin1String(text))) return true;
    return false;
}

TEST(DecoderMessagesProgram, TheDecodersWarningsAreDebugLinesOfTheProgramsLog) {
    QTemporaryDir dir;
    const QString mp3 = writeMp3(dir);
    if (mp3.isEmpty()) GTEST_SKIP() << "the ffmpeg program could not make an MP3";
    const QtMessageHandler before = qInstallMessageHandler(&collect);
    // Nothing routes them before the program starts (FFmpeg's own printer is kept quiet).
    av_log_set_level(AV_LOG_QUIET);
    av_log(nullptr, AV_LOG_ERROR, "before the program\n");
    av_log_set_level(AV_LOG_INFO);
    if (!decoderLines().empty()) {
        qInstallMessageHandler(before);
        GTEST_SKIP() << "an earlier test of this process started the program";
    }

    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    Program program;

    QLoggingCategory::setFilterRules(QStringLiteral("kelvara.decoder.debug=true"));
    decode(mp3);
    EXPECT_FALSE(mentions(decoderLines(), QStringLiteral("warning: "), ""));
    av_log(nullptr, AV_LOG_WARNING, "an odd frame\n");
    av_log(nullptr, AV_LOG_ERROR, "a damaged frame\n");
    const std::vector<QString> asked = decoderLines();
    EXPECT_TRUE(mentions(asked, QStringLiteral("debug: "), "an odd frame")) << joined(asked);
    EXPECT_TRUE(mentions(asked, QStringLiteral("warning: "), "a damaged frame"));

    // Not asked for: the warning is written nowhere, the error still is.
    QLoggingCategory::setFilterRules(QString());
    av_log(nullptr, AV_LOG_WARNING, "an odd frame\n");
    av_log(nullptr, AV_LOG_ERROR, "a damaged frame\n");
    const std::vector<QString> plain = decoderLines();
    EXPECT_FALSE(mentions(plain, QString(), "an odd frame"));
    EXPECT_TRUE(mentions(plain, QStringLiteral("warning: "), "a damaged frame"));
    qInstallMessageHandler(before);
}

}  // namespace
