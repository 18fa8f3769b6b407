/*
 * Times a wait and shows its window only if it lasts, while passing progress texts to whichever
 * window is in charge. `showme` records the starting tick in `showDelayTicks`, `ShowDelayCheck`
 * compares it with the clock, and `hideme` sets it back to 0, which means that no wait is armed.
 * Cancel only sets a flag, so the working loop has to poll `cancelPressed`. `updateProgress` picks
 * the splash window first, then the import window, then this window's own label.
 */
#include "tools/wait1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <utility>

#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "tools/AppEvents.h"
#include "tools/ImportProgress.h"
#include "tools/Splash1.h"
#include "tools/WindowEffects.h"

namespace {

constexpr int kWidth = 234;
constexpr int kHeight = 100;
// The Cancel button spans 120 to 149 from the top, so the window's height alone decides whether it
// can be seen: cut off at 100, whole at 160.
constexpr int kHeightWithCancel = 160;
constexpr std::int64_t kShowDelayTicks = 71;

// False as well when no application object exists, so progress calls made then are dropped.
bool onMainThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A percentage above 100 is shown as 100: the three characters before the first "%" are
// judged ('Saving Library: 105%' shows 100%, '1050%' is left as it is).
QString cappedPercentage(const QString& text) {
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent < 0) return text;
    // Trimming drops the space taken in before a two-digit number: 'Saving Library: 45%' gives "
    // 45", then "45".
    const QString digits = text.left(percent).right(3).trimmed();
    if (encodedecode::leadingNumber(digits) <= 100) return text;
    QString capped = text;
    const qsizetype at = capped.indexOf(digits);
    if (at >= 0 && !digits.isEmpty()) capped.replace(at, digits.size(), QStringLiteral("100"));
    return capped;
}

// The task in front of a bare message: 'Saving Library...' with '45%' gives
// 'Saving Library: 45%', with an empty message 'Saving Library.'.
QString withTask(const QString& task, const QString& message) {
    // A message with ": " in it counts as already naming its task and is left alone.
    if (task.isEmpty() || message.contains(QStringLiteral(": "))) return message;
    QString prefix = task;
    const qsizetype dots = prefix.indexOf(QStringLiteral("..."));
    if (message.isEmpty()) {
        if (dots >= 0) prefix.replace(dots, 3, QStringLiteral("."));
        return prefix;
    }
    if (dots >= 0) prefix.replace(dots, 3, QStringLiteral(": "));
    return prefix + message;
}

// The import window's bar value from a message: the number after the first ": " (up to a
// second one), or at its start.
int importValue(const QString& message) {
    // 'Importing: 45%: rest' is cut to '45%: rest', then to '45%', and gives 45.
    QString part = message;
    const qsizetype colon = part.indexOf(QStringLiteral(": "));
    if (colon >= 0) {
        part = part.mid(colon + 2);
        const qsizetype second = part.indexOf(QStringLiteral(": "));
        if (second >= 0) part.truncate(second);
    }
    return static_cast<int>(encodedecode::truncatedWhole(encodedecode::leadingNumber(part)));
}

}  // namespace

wait1& wait1::instance() {
    static wait1* window = new wait1;  // lives for the run
    return *window;
}

wait1::wait1()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      staticText1_(new QLabel(this)),
      imptext_(new QLabel(this)),
      waitcancel_(new ZuPushButton(TR::TRCancel(), this)) {
    catchAll("wait1.Open", [this] {
        resize(kWidth, kHeight);
        setMinimumSize(64, 64);
        setAutoFillBackground(true);

        staticText1_->setGeometry(57, 32, 136, 24);
        staticText1_->setTextFormat(Qt::PlainText);
        staticText1_->setText(TR::TROneMoment_ell());
        QFont big = staticText1_->font();
        big.setPixelSize(16);  // the design's points are logical pixels
        staticText1_->setFont(big);

        imptext_->setGeometry(57, 54, 150, 34);
        imptext_->setTextFormat(Qt::PlainText);
        imptext_->setWordWrap(true);
        imptext_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont small = imptext_->font();
        small.setPixelSize(11);
        imptext_->setFont(small);

        waitcancel_->setGeometry(75, 120, 84, 29);
        // Clicking or tabbing never moves the keyboard focus to the button.
        waitcancel_->setFocusPolicy(Qt::NoFocus);
        waitcancel_->setBold(true);
        waitcancel_->setTextColor(0xB2B7C2);
        waitcancel_->setTextColorOn(0xB2B7C2);
        connect(waitcancel_, &ZuPushButton::MouseUp, this, [this] {
            catchAll("wait1.waitcancel.MouseUp", [this] {
                cancel = true;
                cancelledAt = std::chrono::steady_clock::now();
            });
        });

        // Shown and hidden at once, and above the program's other dialogs.
        encodedecode::markAlertPanel(this);
        hide();
        SkinColor::AddColorReceiver(this);
    });
}

void wait1::PerformAction() {
    // The application's palette is read, not the widget's own, which still holds the colours set
    // by the previous call.
    const QPalette system = QApplication::palette(this);
    colour(this, QPalette::Window, system.color(QPalette::Window));
    for (QLabel* label : {staticText1_, imptext_})
        colour(label, QPalette::WindowText, system.color(QPalette::WindowText));
    update();
}

void wait1::centreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void wait1::showme(bool withCancel) {
    catchAll("wait1.showme", [&] {
        // The callback is moved out before it runs, so a `hideme` inside it can clear `takenOver_`
        // without destroying the function being run. It also runs before `cancel` is cleared and
        // can still read the earlier wait's answer.
        if (std::function<void()> ended = std::exchange(takenOver_, nullptr)) ended();
        cancel = false;
        if (Seam<ImportProgress>::get().ImportInProgress()) return;  // the import window stands in
        resize(kWidth, withCancel ? kHeightWithCancel : kHeight);
        // A wait already armed takes the new height but keeps its message, position and starting
        // tick. Armed at tick 1000 and again at 1050, it is still due after 1071.
        if (isActive) return;
        imptext_->clear();
        if (showDelayTicks == 0) showDelayTicks = platform::ticks();
        isActive = true;
        // Needs the final size, so it follows the resize above.
        centreOnScreen();
    });
}

void wait1::hideme() {
    catchAll("wait1.hideme", [this] {
        // Dropped without being called, since this wait ended by itself. `cancel` is left as it is
        // and can be read until the next `showme`.
        takenOver_ = nullptr;
        showDelayTicks = 0;
        isActive = false;
        hide();
    });
}

bool wait1::cancelPressed(bool letEventsRun) {
    return catchAll(
        "wait1.cancelPressed",
        [&] {
            // Once set, the flag is reported without running events, and stays set until the next
            // `showme`.
            if (cancel) return true;
            if (letEventsRun) Seam<AppEvents>::get().DoEvents(-1);
            return false;
        },
        false);
}

void wait1::ShowDelayCheck() {
    if (showDelayTicks == 0 || isVisible()) return;
    // Armed at tick 1000, the wait is still hidden at 1071 and shown from 1072.
    if (platform::ticks() <= showDelayTicks + kShowDelayTicks) return;
    encodedecode::fadeMe(this, false, -1);
    // A hideme while the fade let events run leaves the window hidden.
    if (showDelayTicks == 0 && isVisible()) hideme();
}

void wait1::updateProgress(const QString& message) {
    if (!onMainThread()) return;
    const QString text = cappedPercentage(message);
    if (encodedecode::startingup()) {
        // Disarms the wait too, so that it does not come up beside the splash window.
        hideme();
        Splash1::instance().updateProgress(text);
        return;
    }
    ImportProgress& import = Seam<ImportProgress>::get();
    if (!import.ImportInProgress()) {
        import.hideme();
        imptext_->setText(withTask(lastTask, text));
        imptext_->update();
        // The caller's work holds the main thread, so the new text is painted only if events run
        // here. They may also deliver a click on Cancel.
        if (isVisible()) Seam<AppEvents>::get().DoEvents(-1);
        return;
    }
    hideme();
    // The range is set before the value: 'Importing: 45%' gives 45 of 100. A text not ending in
    // "%" leaves the range as it was.
    if (text.endsWith(QLatin1Char('%'))) import.updateProgressMax(100);
    import.updateProgress(importValue(text));
}

void wait1::updateProgressTask(const QString& task) {
    if (!onMainThread()) return;
    if (encodedecode::startingup()) {
        hideme();
        Splash1::instance().updateProgressTask(task);
    }
    // Kept during start-up as well, and not cleared by `hideme`, so later bare messages carry this
    // task until another is set.
    lastTask = task;
}

// Goes straight to the label: no cap at 100%, no task prefix and no events run.
void wait1::setText(const QString& text) { imptext_->setText(text); }

void wait1::closeEvent(QCloseEvent* event) {
    catchAll("wait1.Close", [this] {
        SkinColor::RemoveColorReceiver(this);
        isActive = false;
        // Without this a later `ShowDelayCheck` would bring the closed window back.
        showDelayTicks = 0;
    });
    QWidget::closeEvent(event);
}
