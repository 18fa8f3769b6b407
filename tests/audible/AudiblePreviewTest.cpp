// Heard through the sound card path into a PulseAudio null sink of the test's own, on the
// program as main() builds it with its first-start outputs (the Playlist and the Preview
// Output on the one default device and channel pair): while a track is on air, a preview
// started from each of its roads (the left bar's Preview button, Space in the library, the
// Preview item of a library row's menu) parts the two sides, the preview on the left alone
// and the program on the right alone, as the Devices page says; so does a preview that was
// playing when the playlist started. The playing side runs in a child copy of this program.
// Skipped, with a message, without PulseAudio.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../mainwindow/TonesProgram.h"
#include "audible/PulseListening.h"
#include "controls/Timer.h"
#include "decks/Controler.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ContextMenuChoice.h"

namespace {

using audible::kRate;
using audible::toneLevel;

const char* const kChildVariable = "KELVARA_AUDIBLE_PREVIEW";
// The tones the program's library holds: the first goes on air, the second is previewed.
constexpr double kProgramHz = 440, kPreviewHz = 550;
constexpr int kPreviewMs = 2500;  // how long each preview plays on with the program
constexpr int kPreviews = 4;      // one playing as the playlist starts, then one by each road

void wait(int ms) {
    waitUntil([] { return false; }, ms);
}

// The playing side: the program on its sound server, two tones in the library and the
// playlist; the second previewed as the playlist starts with the first, then by each road in
// turn, a second of the program alone after each.
class AudiblePreviewChild : public TonesProgram {
  protected:
    OpenedProgram::Audio audio() const override { return OpenedProgram::Audio::SoundServer; }
    int trackCount() const override { return 2; }
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kChildVariable))
            GTEST_SKIP() << "runs in the child process of the test below";
        TonesProgram::SetUp();
    }

    // The library's second row (the second tone) chosen, then the road's own action.
    void startPreviewBy(const char* road) {
        w->activateWindow();
        focus(library);
        clickRow(library, 2);
        ASSERT_EQ(w->currentSelectedRecord, tracks[1]);
        const std::string name = road;
        if (name == "button") {
            OpenedProgram::press(w->previewbutt());
        } else if (name == "space") {
            type(Qt::Key_Space);
        } else {
            QWidget* shell = w->window();
            ASSERT_NO_FATAL_FAILURE(chooseFromMenuAt(
                shell, library->mapTo(shell, QPoint(40, rowMiddle(library, 2))), "TrackPreview"));
        }
        ASSERT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == tracks[1]; }, 30000))
            << road << ": eplay " << w->eplay;
        std::printf("previewing by the %s\n", road);
    }
    // It plays on for a while, then the button stops it; the program goes on alone.
    void stopPreviewLater() {
        wait(kPreviewMs);
        OpenedProgram::press(w->previewbutt());
        ASSERT_TRUE(waitUntil([&] { return w->eplay == 0; }, 30000));
        wait(1000);
    }
    // The playlist started; true once its first track sounds.
    bool startProgram() {
        w->playstart_click();
        return waitUntil(
            [&] {
                MyPlayer* deck =
                    w->DeckCurrent ? avengine::host().player(w->DeckCurrent->Channel) : nullptr;
                return w->currentPlayingRecord == tracks[0] && deck && deck->GetPosition() > 0.5;
            },
            20000);
    }
};

TEST_F(AudiblePreviewChild, DISABLED_PreviewsByEachRoadWhileATrackIsOnAir) {
    // A preview first, then the playlist started under it.
    ASSERT_NO_FATAL_FAILURE(startPreviewBy("button"));
    wait(1000);
    ASSERT_TRUE(startProgram());
    ASSERT_NO_FATAL_FAILURE(stopPreviewLater());
    for (const char* road : {"button", "space", "menu"}) {
        SCOPED_TRACE(road);
        ASSERT_NO_FATAL_FAILURE(startPreviewBy(road));
        ASSERT_NO_FATAL_FAILURE(stopPreviewLater());
    }
    w->mainLoopTimer2()->setMode(Timer::Off);
}

// One channel of a 16-bit stereo recording (0 left, 1 right), as amplitudes.
std::vector<double> channel(const std::vector<qint16>& stereo, std::size_t which) {
    std::vector<double> out;
    for (std::size_t i = which; i < stereo.size(); i += 2) out.push_back(stereo[i] / 32768.0);
    return out;
}

// Where the preview tone sounds: the runs, at least a second long, of 10 ms steps whose
// 100 ms window (whole cycles of both tones) holds it above -46 dBFS; where each ends, in
// samples.
std::vector<std::size_t> previewEnds(const std::vector<double>& mono) {
    const std::size_t window = kRate / 10, hop = kRate / 100;
    std::vector<std::size_t> ends;
    std::size_t begin = 0;
    bool in = false;
    for (std::size_t at = 0; at + window < mono.size(); at += hop) {
        const bool heard = toneLevel(mono, at, window, kPreviewHz) > 0.005;
        if (heard && !in) begin = at;
        if (!heard && in && at - begin > std::size_t(kRate)) ends.push_back(at);
        in = heard;
    }
    return ends;
}

TEST(AudiblePreview, EveryPreviewRoadPutsThePreviewLeftAndTheProgramRight) {
    audible::PulseNullSink pulse;
    const QString whyNot = audible::whyNotListening(pulse);
    if (!whyNot.isEmpty()) GTEST_SKIP() << whyNot.toStdString();
    QTemporaryDir work;
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    ASSERT_TRUE(pulse.startRecording(recording));
    const audible::ChildRun run =
        audible::runChild(pulse, QStringLiteral("AudiblePreviewChild.*"),
                          {{kChildVariable, QStringLiteral("1")}}, 120000);
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    const std::vector<qint16> stereo = audible::readStereo(recording);
    const audible::Heard heard(audible::readRecording(recording));
    ASSERT_FALSE(heard.silent()) << "nothing was heard";
    const std::vector<double> left = channel(stereo, 0), right = channel(stereo, 1);
    const std::vector<std::size_t> previews = previewEnds(heard.samples);
    ASSERT_EQ(previews.size(), std::size_t(kPreviews)) << "previews heard; the child said:\n"
                                                       << run.output.toStdString();
    const char* const roads[kPreviews] = {"a preview as the playlist starts", "the Preview button",
                                          "Space", "the row menu's Preview"};
    const std::size_t window = kRate / 10;
    const auto dB = [](double level) { return 20 * std::log10(std::max(level, 1e-9)); };
    for (std::size_t i = 0; i < previews.size(); ++i) {
        SCOPED_TRACE(roads[i]);
        // Half a second before the preview ends, with the program on air.
        const std::size_t at = previews[i] - kRate / 2 - window;
        const double previewLeft = toneLevel(left, at, window, kPreviewHz),
                     previewRight = toneLevel(right, at, window, kPreviewHz),
                     programLeft = toneLevel(left, at, window, kProgramHz),
                     programRight = toneLevel(right, at, window, kProgramHz);
        std::printf("%s: preview %.1f / %.1f dBFS, program %.1f / %.1f dBFS (left / right)\n",
                    roads[i], dB(previewLeft), dB(previewRight), dB(programLeft), dB(programRight));
        // Apart by 30 dB at least: each side holds the one alone.
        EXPECT_GT(previewLeft, 0.001) << "the preview is not heard on the left";
        EXPECT_LT(previewRight, previewLeft / 31.6) << "the preview is heard on the right";
        EXPECT_GT(programRight, 0.001) << "the program is not heard on the right";
        EXPECT_LT(programLeft, programRight / 31.6) << "the program is heard on the left";
    }
}

}  // namespace
