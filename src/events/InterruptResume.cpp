#include "events/InterruptResume.h"

#include <algorithm>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"

namespace events {

namespace {
const QString kResumeAfterKey = QStringLiteral("resumeAfter");
const QString kResumeAtKey = QStringLiteral("resumeAt");
}  // namespace

InterruptResume::InterruptResume(EventPlayout& playout, ResumeDecks& decks)
    : playout_(playout), decks_(decks) {
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        catchAll("zaRorur.eventsInterruptThenResumeTrack", [this] { step(); });
    });
}

bool InterruptResume::interrupt() {
    ZuListModel* list = playout_.playlist();
    if (!list || list->CuedRecord(0) < 1) return false;
    if (decks_.secondsLeft() < kMinimumSecondsLeft) return false;
    // A new interrupt replaces an earlier one that has not finished.
    finish();
    record_ = list->CuedRecord(0);
    // Less than 10 seconds in, the track starts again from its beginning.
    const double resumeAt = std::max(0.0, decks_.playPosition() - kResumeLeadSeconds);
    resumeStart_ = decks_.cueinTime(record_);
    resumeCueMark_ = decks_.currentCueMark();
    playCount_ = decks_.playCount(record_);
    decks_.setCueinTime(record_, encodedecode::convertTimeSecondsToDisplay(resumeAt));
    cueinChanged_ = true;

    const int position = list->firstRowWithoutMetaKey(kResumeAfterKey);
    list->insertRow(record_, position, true, QStringLiteral("rules"), QStringLiteral("ignore"));
    list->setRowMeta(list->cueOffset + position, kResumeAtKey, QString::number(resumeAt, 'f', 2));
    playout_.cueNext();
    playout_.segue();
    step_ = Step::WaitCued;
    timer_.start();
    return true;
}

bool InterruptResume::resumeRowPresent() {
    ZuListModel* list = playout_.playlist();
    if (!list) return false;
    for (int row = list->cueOffset; row <= list->listCount; ++row)
        if (list->CuedRecord(row - list->cueOffset) == record_ &&
            !list->rowMeta(row, kResumeAtKey).isEmpty())
            return true;
    return false;
}

void InterruptResume::step() {
    if (step_ == Step::Idle) return;
    if (encodedecode::quitnow()) return finish();
    ZuListModel* list = playout_.playlist();
    const bool onAir = list && list->CuedRecord(0) == record_;
    if (step_ == Step::WaitCued) {
        if (!resumeRowPresent()) return finish();
        if (decks_.idleDeckRecord() != record_) return;
        // Cued again: the play that the transition counts is the one it already had.
        decks_.setPlayCount(record_, QString::number(std::max(0, playCount_.toInt() - 1)));
        lastFadeIn_ = decks_.globalFadeIn();
        decks_.setGlobalFadeIn(kResumeFadeInTicks);
        fadeInChanged_ = true;
        step_ = Step::WaitPlaying;
        return;
    }
    if (!onAir) {
        // Cued but not yet on air; gone from the playlist ends the watch.
        if (!resumeRowPresent()) finish();
        return;
    }
    if (decks_.fadeRunning()) return;
    resumed();
}

// The track plays on from its resume point: what the interruption changed is put back, and
// its elapsed time counts from its own cue-in again.
void InterruptResume::resumed() {
    decks_.setCurrentCueMark(resumeCueMark_);
    finish();
}

void InterruptResume::setAside() {
    if (step_ == Step::Idle || aside_) return;
    timer_.stop();
    aside_ = true;
    if (fadeInChanged_) decks_.setGlobalFadeIn(lastFadeIn_);
    if (cueinChanged_) {
        movedCuein_ = decks_.cueinTime(record_);
        decks_.setCueinTime(record_, resumeStart_);
    }
}

void InterruptResume::takeUp() {
    if (!aside_) return;
    aside_ = false;
    if (fadeInChanged_) decks_.setGlobalFadeIn(kResumeFadeInTicks);
    if (cueinChanged_) decks_.setCueinTime(record_, movedCuein_);
    timer_.start();
}

void InterruptResume::finish() {
    timer_.stop();
    aside_ = false;
    if (fadeInChanged_) decks_.setGlobalFadeIn(lastFadeIn_);
    if (cueinChanged_) decks_.setCueinTime(record_, resumeStart_);
    fadeInChanged_ = false;
    cueinChanged_ = false;
    step_ = Step::Idle;
}

}  // namespace events
