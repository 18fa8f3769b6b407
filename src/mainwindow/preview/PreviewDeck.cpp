#include "mainwindow/preview/PreviewDeck.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "mainwindow/mixer/PreviewStart.h"

namespace {
// The number a text begins with ("-2.5%" gives -2.5); 0 for none.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}
}  // namespace

QString previewClockText(double secondsFromCueIn) {
    const auto whole = static_cast<std::int64_t>(std::floor(secondsFromCueIn));
    const std::int64_t magnitude = whole < 0 ? -whole : whole;
    const QString clock =
        QStringLiteral("%1:%2").arg(magnitude / 60).arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return secondsFromCueIn < 0 ? QLatin1Char('-') + clock : clock;
}

// The start's steps on this deck's player, strip and fields.
class PreviewDeck::Steps final : public PreviewSteps {
  public:
    explicit Steps(PreviewDeck& deck) : d_(deck) {}

    double openRecord(std::int64_t record) override {
        d_.f_.eplay = d_.player_.open(record);
        if (d_.f_.eplay > 0) d_.strip_.setKnobMaximum(std::int64_t(std::trunc(100 * d_.f_.eplay)));
        return d_.f_.eplay;
    }
    void setOutput(const QString& role) override { d_.player_.setOutput(role); }
    void changeVolume(std::int64_t balance, std::int64_t level) override {
        d_.player_.changeVolume(balance, level);
    }
    void enterSplitMix() override {
        d_.f_.splitMixPreviewMode = true;
        d_.host_.reapplyCrossfader();
    }
    void cueAndPlay(double cueInSeconds, double rate) override {
        d_.f_.previewRecord = record_;
        d_.startedAt_ = cueInSeconds;
        d_.player_.pauseAt(cueInSeconds);
        d_.player_.play();
        d_.f_.previewpitch = rate;
        d_.player_.setRate(rate);
    }
    void stopPreview() override { d_.stop(); }
    void reportOpenFailure(std::int64_t record, double openResult) override {
        d_.host_.reportOpenFailure(record, openResult);
    }

    std::int64_t record_ = 0;

  private:
    PreviewDeck& d_;
};

void PreviewDeck::previewToggle() {
    catchAll("form1.previewToggle", [&] {
        if (f_.eplay != 0) {
            stop();
        } else {
            start();
        }
    });
}

void PreviewDeck::stop() {
    player_.clear();
    release();
}

void PreviewDeck::release() {
    f_.eplay = 0;
    f_.previewRecord = 0;
    strip_.showIdle();
    f_.splitMixPreviewMode = false;
    host_.reapplyCrossfader();  // the program decks back to the crossfader's pan
}

// The loaded preview gives way to one of the selection.
void PreviewDeck::restartOnSelection() {
    f_.eplay = 0;
    player_.clear();
    start();
}

void PreviewDeck::start() {
    const std::int64_t record = f_.currentSelectedRecord;
    if (record < 1) return;  // no track, or a break or marker row
    if (!library_.isStream(record) && !library_.resolveFile(record)) {
        // The record store has told the operator about the missing file.
        f_.eplay = -1;
        stop();
        return;
    }
    // The strip shows before the possibly slow open. Labels draw plain text, so the title
    // goes as it is.
    strip_.showPreviewing(library_.titleAndArtist(record), library_.bpm(record), f_.mastercuevol);

    PreviewTrack track;
    track.record = record;
    track.volumeLevel = library_.volumeLevel(record);
    track.cueInSeconds = library_.cueInSeconds(record);
    track.pitchOffsetPercent = leadingNumber(library_.pitchOffset(record));
    Steps steps(*this);
    steps.record_ = record;
    // Only what opened is routed and played; a failed open has stopped the preview.
    f_.eplay = startPreview(steps, track, host_.routing(), f_.mastercuevol);
}

void PreviewDeck::programStarted() {
    catchAll("form1.previewProgramStarted", [&] {
        if (f_.eplay <= 0 || f_.previewRecord < 1 || f_.splitMixPreviewMode) return;
        if (!previewrouting::previewRoute(host_.routing()).splitMix) return;
        f_.splitMixPreviewMode = true;
        host_.reapplyCrossfader();  // the program decks to the right
        player_.changeVolume(-128,
                             previewLevel(library_.volumeLevel(f_.previewRecord), f_.mastercuevol));
    });
}

void PreviewDeck::previewTimer() {
    catchAll("form1.previewTimer", [&] {
        if (!streamFailed() && !endedByItsFile()) timer();
    });
}

// A preview whose file gave out (its data stopped decoding, or gave no sound from its cue-in)
// stands silent at its end as the strip goes on showing it: it is stopped there, so that the
// strip and the Preview button go back to idle and the next press previews again, and the
// operator is told why.
bool PreviewDeck::endedByItsFile() {
    if (f_.eplay <= 0 || f_.previewRecord < 1 || strip_.idle() || player_.isPlaying()) return false;
    const stoppedsound::Stop ended = player_.soundStop(startedAt_ * player_.scaleFactor());
    if (!ended.failed()) return false;
    const std::int64_t record = f_.previewRecord;
    stop();
    host_.tellSoundStopped(record, ended);
    return true;
}

// A previewed stream whose open failed once it was started would stand silent at 0:00: the
// preview stops and the operator is told which stream did not open, as for one that fails
// at once.
bool PreviewDeck::streamFailed() {
    if (f_.eplay <= 0 || f_.previewRecord < 1 || strip_.idle() || !player_.streamOpenFailed())
        return false;
    const std::int64_t record = f_.previewRecord;
    stop();
    host_.reportOpenFailure(record, -43);
    return true;
}

void PreviewDeck::timer() {
    if (strip_.idle() || !player_.isPlaying()) return;
    const double position = player_.position();
    const auto twelfth = static_cast<std::int64_t>(std::floor(12 * position));
    if (twelfth == lastTwelfth_) return;
    lastTwelfth_ = twelfth;
    strip_.setKnobPosition(std::int64_t(std::trunc(100 * position)));
    const double fromCueIn =
        position - library_.cueInSeconds(player_.loadedRecord()) * player_.scaleFactor();
    const QString text = previewClockText(fromCueIn);
    if (strip_.timeText() != text) strip_.setTimeText(text);
}

void PreviewDeck::jumpTo(double seconds) {
    player_.playAt(std::max(0.0, seconds));
    player_.setRate(f_.previewpitch);  // the rate is given again after every jump
    timer();
}

void PreviewDeck::previewEnding() {
    catchAll("form1.previewEnding", [&] {
        if (f_.eplay < 1) {
            // Nothing loaded: the selection starts at its cue-in, without the jump.
            if (f_.eplay != 0) {
                stop();
            } else {
                start();
            }
            return;
        }
        jumpTo(f_.eplay - kEndingSeconds);
    });
}

void PreviewDeck::previewForward() {
    catchAll("form1.previewForward", [&] {
        if (f_.eplay < 1) return;
        double target = player_.position() + kStepSeconds;
        if (target >= f_.eplay) target = f_.eplay - 2;
        jumpTo(target);
    });
}

void PreviewDeck::previewRewind() {
    catchAll("form1.previewRewind", [&] {
        if (f_.eplay < 1) return;
        jumpTo(player_.position() - kStepSeconds);
    });
}

void PreviewDeck::previewSetBPM() {
    catchAll("form1.previewSetBPM", [&] {
        if (f_.previewRecord < 1) return;
        const double bpm = host_.tapBpm();
        // Fewer than two taps, or taps of one instant, give no tempo to store.
        if (!(bpm > 1) || !std::isfinite(bpm)) return;
        // One decimal with a point, whatever the system's decimal sign.
        library_.setBpm(f_.previewRecord, QString::number(bpm, 'f', 1));
        strip_.showTappedBpm(library_.bpm(f_.previewRecord));
        host_.restartBpmSave();
    });
}

void PreviewDeck::seek(double seconds) {
    player_.playAt(seconds);
    f_.previewpitch = (leadingNumber(library_.pitchOffset(player_.loadedRecord())) + 100) / 100;
    player_.setRate(f_.previewpitch);
    timer();
}

void PreviewDeck::followSelection(std::int64_t selectedRaw, bool editorOpen) {
    catchAll("form1.refreshButtons", [&] {
        if (!(f_.eplay > 0) || editorOpen || strip_.locked() || selectedRaw < 0) return;
        if (f_.currentSelectedRecord == 0) {
            stop();
        } else if (f_.currentSelectedRecord != f_.previewRecord) {
            restartOnSelection();
        }
    });
}
