// The editor's preview: the edited track on the player host's slot 5, started and stopped by
// the play button, moved by the back, forward and play-the-ending buttons and the position
// bar, followed by the clock and the bar, and metered by the level meter. Its state is the
// main window's eplay, shared with the main window's own preview, so that each stops what the
// other started. Every way the preview ends gives the program its own pan again.
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "controls/Canvas.h"
#include "controls/HeldButtonRepeat.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuMonoLabel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"
#include "editor/EditorHost.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/PreviewMeter.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/OpenFailureMessage.h"

namespace {

EditorHost& host() { return Seam<EditorHost>::get(); }

constexpr double kUnknownLength = 999999;
constexpr double kStepSeconds = 5;
constexpr double kEndingSeconds = 15;

int hundredths(double seconds) {
    return static_cast<int>(std::trunc(std::clamp(100 * seconds, 0.0, 2e9)));
}

// The bar's range changes without the bar moving the player.
void setBarMaximum(ZuKnob* bar, int maximum) {
    const QSignalBlocker quiet(bar);
    bar->setMaximum(maximum);
}

void setIcon(ZuButtonMod::ZuButton* button, const char* icon) {
    button->pdf = QString::fromLatin1(icon);
    button->darkMode = true;
    button->update();
}

}  // namespace

void edit1::connectPreviewArea() {
    for (auto [button, icon] :
         {std::pair{movestart, "iPlay"}, std::pair{playend, "iPlayEnd"},
          std::pair{moveback, "iRewind"}, std::pair{moveforward, "iFastForward"}})
        setIcon(button, icon);
    CurrentPos->pdf = QStringLiteral("iKnob");
    CurrentPos->hasBorder = true;
    CurrentPos->darkMode = true;

    connect(movestart, &ZuButtonMod::ZuButton::MouseDown, this, [this] { previewToggle(); });
    connect(playend, &ZuButtonMod::ZuButton::MouseDown, this, [this] { previewEnding(); });
    // Held, back and forward step again every 15 ticks, also while the pointer rests.
    new HeldButtonRepeat(moveback, "edit1.previewRewind", [this] { previewRewind(); });
    new HeldButtonRepeat(moveforward, "edit1.previewForward", [this] { previewForward(); });
    connect(CurrentPos, &ZuKnob::ValueChanged, this, [this] {
        catchAll("edit1.CurrentPos.ValueChanged", [&] { CurrentPos_ValueChanged(); });
    });
    connect(VUMeter, &Canvas::Paint, this,
            [this](QPainter* g) { catchAll("edit1.VUMeter.Paint", [&] { DrawVU(*g); }); });
}

int edit1::previewLevel() const {
    return editornumbers::volumePosition(editornumbers::leadingNumber(volumeText()));
}

void edit1::setPlayButtons(bool playing) {
    const QString caption = playing ? TR::TRStop() : TR::TRPlay();
    for (QPushButton* b : {introcheck, cuecheck, endSmall, chapterPlayButt}) b->setText(caption);
}

void edit1::showPreviewStopped() {
    setIcon(movestart, "iPlay");
    setPlayButtons(false);
}

void edit1::previewToggle() {
    catchAll("edit1.previewToggle", [&] {
        if (host().eplay() > 0) {
            stopPreview();
        } else {
            startPreview();
        }
    });
}

void edit1::stopPreview() {
    // The main window's Preview button and strip stop with it. The editor's own track stays
    // in the slot, so that the bar, the Mark buttons and a video's picture go on with it; a
    // preview the main window started is ended by the main window's own stop.
    if (openedKey_.isEmpty()) {
        host().previewToggle();
    } else {
        host().previewStopped();
    }
    CurrentPos->setValue(0, true);  // cues the player at the start (CurrentPos_ValueChanged)
    currenttime->setText(QStringLiteral("00:00"));
    setIcon(movestart, "iPlay");
    setPlayButtons(false);
    if (splitMix_) {
        splitMix_ = false;
        host().setSplitMixPreviewMode(false);
        host().mixerPanClick(true);
    }
}

void edit1::startPreview() {
    EditVU->setMode(Timer::Multiple);
    setIcon(movestart, "iStop");
    setPlayButtons(true);

    // Opened again whenever the slot may hold something else: another track, nothing since a
    // clear, or the main window's preview.
    const QString key = !encodedecode::isNone(editFile)
                            ? QStringLiteral("file:") + editFile.absoluteFilePath()
                            : QStringLiteral("record:") + QString::number(RecordNumber);
    if (key != openedKey_ || !(player_->duration() > 0)) {
        openedKey_ = key;
        lastEplay_ = player_->open(editFile, encodedecode::isNone(editFile) ? RecordNumber : 0);
    }
    if (lastEplay_ == kUnknownLength && zuDbMod::hasZuData())
        lastEplay_ = zuDbMod::zuData().lengthNativeSeconds(editFile, RecordNumber, 0);
    host().setEplay(lastEplay_);
    setBarMaximum(CurrentPos, hundredths(lastEplay_));
    if (host().eplay() < 0) {
        previewFailed();
        return;
    }
    routePreview(previewLevel());
    previewFrom_ = CurrentPos->value() / 100.0;
    player_->playAt(previewFrom_);
    player_->setRate(songpitch);
}

// Where the preview is heard: the role the main window gives, and on a shared program output
// during a running playlist the preview hard left, the program hard right.
void edit1::routePreview(int level) {
    const EditorHost::PreviewRoute route = host().previewRoute();
    player_->setOutput(route.role);
    if (route.splitMix) {
        splitMix_ = true;
        host().setSplitMixPreviewMode(true);
        host().mixerPanClick(true);
        player_->changeVolume(-128, level);
    } else {
        player_->changeVolume(0, level);
    }
}

void edit1::previewFailed() {
    setIcon(movestart, "iPlay");
    setPlayButtons(false);
    openedKey_.clear();  // the next start tries again
    // Told in one message; a failure to word it never keeps the left deck's level back.
    catchAll("edit1.previewToggle", [&] {
        const QStringList lines =
            openfailure::lines(std::int64_t(std::trunc(host().eplay())), RecordNumber, editFile);
        if (lines.size() >= 2)
            Seam<encodedecode::AlertService>::get().dialog(lines[0] + QStringLiteral("\n\n") +
                                                           lines[1]);
    });
    const EditorHost::DeckLevel left = host().leftDeckLevel();
    if (left.channel >= 0) player_->changeVolume(0, left.level, left.channel);
}

void edit1::leavePreview() {
    player_->clear();
    openedKey_.clear();
    EditVU->setMode(Timer::Off);
    if (splitMix_) {
        splitMix_ = false;
        host().setSplitMixPreviewMode(false);
        host().mixerPanClick(true);
    }
}

void edit1::releasePreview() {
    if (host().eplay() > 0) host().previewToggle();
    leavePreview();
}

void edit1::seekStep(int kind) {
    if (host().eplay() < 1) previewToggle();
    const double length = host().eplay();
    if (length <= 0) return;  // the start failed: nothing to move
    double target = 0;
    if (kind == 0) {
        target = std::max(0.0, length - kEndingSeconds);
    } else if (kind > 0) {
        target = player_->position() + kStepSeconds;
        if (target >= length) target = length - 0.1;
    } else {
        target = std::max(0.0, player_->position() - kStepSeconds);
    }
    previewFrom_ = target;
    player_->playAt(target);
    player_->setRate(songpitch);
    EditVU->setMode(Timer::Multiple);
}

void edit1::previewEnding() {
    catchAll("edit1.previewEnding", [&] { seekStep(0); });
}

void edit1::previewForward() {
    catchAll("edit1.previewForward", [&] { seekStep(1); });
}

void edit1::previewRewind() {
    catchAll("edit1.previewRewind", [&] { seekStep(-1); });
}

void edit1::CurrentPos_ValueChanged() {
    const double position = CurrentPos->value() / 100.0;
    if (host().eplay() > 0) {
        previewFrom_ = position;
        player_->playAt(position);
        player_->setRate(songpitch);
    } else {
        player_->pauseAt(position);
    }
    EditVU->setMode(Timer::Multiple);
    edittimer();
}

void edit1::edittimer() {
    catchAll("edit1.edittimer", [&] {
        if (!player_->isPlaying()) {
            endIfItsFileGaveOut();
            return;
        }
        const double p = player_->position();
        const auto twelfth = static_cast<std::int64_t>(std::floor(p * 12));
        if (twelfth == lastTwelfth_) return;
        lastTwelfth_ = twelfth;
        setBarMaximum(CurrentPos, hundredths(player_->duration()));
        CurrentPos->updateValue(hundredths(p), true);
        const QString text =
            encodedecode::convertTimeSecondsToDisplay(std::max(0.0, p), true, false, false);
        if (text != currenttime->text()) currenttime->setText(text);
    });
}

// A preview whose file gave out (its data stopped decoding, or gave no sound from where it
// started) stands silent under the Stop icon as if it still played: it is stopped there, so
// that the next press plays, and the operator is told why.
void edit1::endIfItsFileGaveOut() {
    if (host().eplay() <= 0) return;
    const stoppedsound::Stop ended = player_->soundStop(previewFrom_);
    if (!ended.failed()) return;
    stopPreview();
    stoppedsound::tell(QStringLiteral("The track editor's preview"), RecordNumber, ended);
}

void edit1::EditVU_Action() { VUMeter->update(); }

void edit1::DrawVU(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    std::int64_t raw[2] = {0, 0};
    const bool playing = player_->isPlaying();
    if (playing) player_->levels(raw[0], raw[1]);
    const double factor = editornumbers::leadingNumber(volumeText()) / 100;
    for (int channel = 0; channel < 2; ++channel) {
        int& mark = markVU[std::size_t(channel)];
        mark = previewmeter::nextMark(mark, previewmeter::meterUnits(raw[channel], factor));
        const int x = channel == 0 ? 0 : 11;
        for (int y = 0; y <= 44; y += previewmeter::kSegmentStep) {
            g.setPen(QPen(previewmeter::segmentColour(y, previewmeter::lit(y, mark)), 3));
            g.drawLine(x, y, x + 7, y);
        }
    }
    // A silent meter of a stopped player stops its timer; a stream's keeps it running.
    if (markVU[0] <= 0 && markVU[1] <= 0 && !playing && player_->duration() != kUnknownLength)
        EditVU->setMode(Timer::Off);
}

void edit1::resizeForVideo(std::int64_t record) {
    const bool video = record > 0 && zuDbMod::hasZuData() && zuDbMod::zuData().isVideo(record, 0);
    if (video) {
        if (width() == kNarrowWidth) move(x() - kNarrowWidth / 2, y());
        setFixedSize(kWideWidth, kHeight);
        videoControls->show();
    } else {
        if (width() == kWideWidth) move(x() + kNarrowWidth / 2, y());
        setFixedSize(kNarrowWidth, kHeight);
        videoControls->hide();
    }
    transport->move(width() / 2 - transport->width() / 2, transport->y());
    placeBottom();
}
