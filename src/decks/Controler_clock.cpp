// The deck clock: two labels, one with the time left (or the intro countdown, "Live",
// "Auto"), the other with the elapsed time, redrawn when the whole second changes.
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/MyPlayer.h"

namespace {

// updateTimeDelay: -1 holds the periodic redraw off.
constexpr std::int64_t kSuspended = -1;
// More minutes left than this is a stream.
constexpr std::int64_t kStreamMinutes = 9999;
// An intro point at or before this many seconds has no countdown.
constexpr double kShortestIntro = 0.8;

// "\:00": a colon and at least two digits.
QString colon2(std::int64_t n) { return QStringLiteral(":%1").arg(n, 2, 10, QLatin1Char('0')); }
// "###": the number without leading zeros, nothing at all for 0.
QString hashes(std::int64_t n) { return n == 0 ? QString() : QString::number(n); }
// "\.00": a full stop and at least two digits.
QString point2(std::int64_t n) { return QStringLiteral(".%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

void Controler::updateTime(bool force) {
    catchAll("Controler.updateTime", [&] {
        const double position = player()->HeardPosition();
        const auto s = static_cast<std::int64_t>(std::floor(position));
        if (!force && (updateTimeDelay == kSuspended || updateTimeDelay == s)) return;
        updateTimeDelay = s;
        updateTimeDraw(position, force);
    });
}

void Controler::updateTimeDraw(double position, bool force) {
    catchAll("Controler.updateTimeDraw", [&] {
        const auto s = static_cast<std::int64_t>(std::floor(position));
        const std::int64_t record = dbRecord();
        // A track whose record left the library plays on: its clock counts on to its end.
        if (record < 1 && !recordLeftLibrary_) {
            display->setText(QStringLiteral("0:00"));
            remain->setText(QStringLiteral("0:00.00"));
        } else {
            zuDb& db = zuDbMod::zuData();
            const double intro = record >= 1 ? db.introTimeSecondsABS(record, 0) : 0;
            std::int64_t introLeft = static_cast<std::int64_t>(intro - double(s));
            if (introLeft < -1) introLeft = -1;
            const double base =
                Seam<DeckWindow>::get().AutoSegIsOn() ? lengthSegueTime() : Length();
            std::int64_t left = static_cast<std::int64_t>(base - double(s));
            if (left < 0) left = 0;
            const std::int64_t minutesLeft = left / 60, secondsLeft = left % 60;
            const bool countdown = introLeft >= 0 && intro > kShortestIntro;
            DeckControllerSink& controllers = Seam<DeckControllerSink>::get();
            const bool isLeft = isLeftController();
            controllers.timeLeft(isLeft, minutesLeft, secondsLeft);

            ZuMonoLabel* leftLabel = updateTimeRemainDisplaySmall ? remain : display;
            QString leftText;
            if (countdown) {
                leftText = colon2(introLeft) + QChar(0x2009) + TR::TRIntro().toLower();
            } else if (minutesLeft > kStreamMinutes) {
                leftText = TR::TRLive();
            } else if (minutesLeft == 0 && secondsLeft == 0 && isAutoTrimActive() && playing) {
                leftText = QStringLiteral("Auto");
            } else {
                leftText = hashes(minutesLeft) + colon2(secondsLeft);
                const QString ending = record >= 1 ? db.endingType(record, 0) : QString();
                if (!ending.isEmpty()) leftText += QLatin1Char('/') + ending.left(1).toLower();
            }
            leftLabel->setText(leftText);
            if (leftLabel == display)
                controllers.updateTime(isLeft, countdown ? introLeft : 0, minutesLeft, secondsLeft,
                                       0, false, true);

            ZuMonoLabel* elapsedLabel = updateTimeRemainDisplaySmall ? display : remain;
            const std::int64_t minutes = s / 60, seconds = s % 60;
            std::int64_t hundredths = 0;
            QString elapsed;
            if (updateTimeDisplayCentisecs) {
                hundredths = static_cast<std::int64_t>(100 * position - 100 * double(s));
                elapsed = countdown
                              ? colon2(seconds) + point2(hundredths)
                              : QString::number(minutes) + colon2(seconds) + point2(hundredths);
            } else {
                elapsed = QString::number(minutes) + colon2(seconds);
            }
            elapsedLabel->setText(elapsed);
            if (elapsedLabel == display)
                controllers.updateTime(isLeft, introLeft, minutes, seconds, hundredths,
                                       updateTimeDisplayCentisecs, false);
        }
        if (force) {
            display->repaint();
            remain->repaint();
        } else {
            display->update();
            remain->update();
        }
    });
}

void Controler::swapTimeDisplay() {
    catchAll("Controler.swapTimeDisplay", [this] {
        updateTimeRemainDisplaySmall = !updateTimeRemainDisplaySmall;
        updateTimeDelay = kRedrawClock;
    });
}
