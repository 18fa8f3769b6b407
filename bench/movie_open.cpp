// The movie player's open of a long movie, as the main thread waits for it: the whole
// OpenFile, and each of its steps alone. The sound's file player opens the container (for
// the length and the picture size) on the caller's thread; the picture decoder and the
// sample reader open theirs, and the reader makes its block, on their own threads, so their
// starts return at once. The movie is about 1 GB: an 89-minute 720p MPEG-4 movie with AAC
// sound, made once with the ffmpeg program in $TMPDIR/kelvara-bench-movie (one minute
// encoded, then repeated without re-encoding) and reused by later runs. Cache warm.
//
// Measured on a shared machine of 15 cores: OpenFile took 1332 ms (load average 28) while
// the main thread made the reader's block (1 GB of zeros, 907 ms with the reader's two
// opens) and opened the container three times (the sound's, a picture probe's, the picture
// decoder's, some 50 ms each); it takes 73 ms (load average 41), the sound's open of the
// container alone, most of it reading the movie's index of 89 minutes.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include "platform/audio/AudioFilePlayer.h"
#include "platform/video/VideoDecoder.h"
#include "playback/AVGetSamples.h"
#include "playback/QTAudioPlayer.h"
#include "support/BenchAudioFiles.h"
#include "support/BenchSupport.h"
#include "support/BenchTempFolder.h"

namespace {

QString movie() {
    static const QString path = [] {
        const QString dir = benchsupport::sharedTempPath() + QStringLiteral("/kelvara-bench-movie");
        QDir().mkpath(dir);
        const QString whole = dir + QStringLiteral("/movie-1gb.mp4");
        if (QFileInfo::exists(whole)) return whole;
        const QString minute = dir + QStringLiteral("/minute.mp4");
        if (!QFileInfo::exists(minute) &&
            !benchaudio::runFfmpeg({"-f",   "lavfi", "-i",   "testsrc2=size=1280x720:rate=25",
                                    "-f",   "lavfi", "-i",   "sine=frequency=440:sample_rate=48000",
                                    "-t",   "60",    "-c:v", "mpeg4",
                                    "-b:v", "1450k", "-c:a", "aac",
                                    "-b:a", "128k",  "-ac",  "2",
                                    minute}))
            return QString();
        const QString part = whole + QStringLiteral(".part.mp4");
        if (!benchaudio::runFfmpeg({"-stream_loop", "88", "-i", minute, "-c", "copy", part}))
            return QString();
        QFile::rename(part, whole);
        return whole;
    }();
    return path;
}

bool haveMovie(benchmark::State& state) {
    if (!movie().isEmpty()) return true;
    state.SkipWithError("the ffmpeg program could not make the movie");
    return false;
}

void BM_MovieOpenFile(benchmark::State& state) {
    if (!haveMovie(state)) return;
    const QFileInfo file(movie());
    for (auto _ : state) {
        QTAudioPlayer player;
        player.setOffline(true);
        player.OpenFile(file, 1, false);
        benchmark::DoNotOptimize(player.GetDuration());
        state.PauseTiming();
        player.OpenFile(QFileInfo(), 0, false);  // the reader and decoders end untimed
        state.ResumeTiming();
    }
    AVGetSamples::shared().Kill();
}
BENCHMARK(BM_MovieOpenFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MovieSoundDecoderOpen(benchmark::State& state) {
    if (!haveMovie(state)) return;
    for (auto _ : state) {
        AudioFilePlayer player;
        player.setOffline(true);
        benchmark::DoNotOptimize(player.loadFile(movie(), 2));
    }
}
BENCHMARK(BM_MovieSoundDecoderOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MoviePictureDecoderStart(benchmark::State& state) {
    if (!haveMovie(state)) return;
    for (auto _ : state) {
        VideoDecoder video;
        benchmark::DoNotOptimize(video.start(movie(), nullptr, [] { return 0.0; }));
        state.PauseTiming();
        video.stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoviePictureDecoderStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MovieSampleReaderStart(benchmark::State& state) {
    if (!haveMovie(state)) return;
    QTAudioPlayer player;
    AVGetSamples reader;
    reader.player = &player;
    reader.audioFile = movie();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Start());
        state.PauseTiming();
        reader.Kill();
        player.SampleData.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MovieSampleReaderStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
