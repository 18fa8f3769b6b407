// The intro, cue-in and segue rows: the three fields one segue time is shown in, the step
// arrows that move a time and the preview with it, the Set buttons that take the preview's
// position, the Play buttons that play from a time, and the one-character selection that lets
// typing overwrite a time digit by digit.
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_repeat.h"
#include "editor/EditorHost.h"
#include "editor/EditorNumbers.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/EditorTimes.h"
#include "editor/edit1.h"

namespace {

EditorHost& host() { return Seam<EditorHost>::get(); }

// The values index kDelayTicks and kStep, so the three lists must keep the same order. stepTime
// treats a value that is neither kIntro nor kCuein as the segue.
enum Row { kIntro = 0, kCuein = 1, kSegue = 2 };
constexpr int kDelayTicks[] = {8, 4, 4};
// Seconds moved by one step: a tenth for the intro, a hundredth for the cue-in and the segue. The
// Down arrows pass the same figure negated.
constexpr double kStep[] = {0.1, 0.01, 0.01};
constexpr QPoint kSegueAt{166 - 20, 213 - 14};  // in the page

const QChar kLeftArrow(28);

}  // namespace

void edit1::connectTimes() {
    connect(intro, &EditorField::TextChange, this, [this] { tick(mIntro); });
    connect(cuein, &EditorField::TextChange, this, [this] { tick(mCuein); });
    for (EditorField* f : {segtime2DigitMask, segtime3DigitMask, segtimeNoMask})
        connect(f, &EditorField::TextChange, this, [this] { tick(mSegTime); });

    const std::pair<UpDownArrows*, int> rows[] = {
        {introArrows, kIntro}, {cueinarrows, kCuein}, {segtimeArrows, kSegue}};
    for (auto [arrows, row] : rows) {
        // The copy row = row is needed because before C++20 a lambda cannot capture a structured
        // binding, and because the loop variable is gone by the time the arrow is pressed.
        connect(arrows, &UpDownArrows::Up, this, [this, row = row] {
            catchAll("edit1.timeArrows.Up", [&] { stepTime(row, kStep[row]); });
        });
        connect(arrows, &UpDownArrows::Down, this, [this, row = row] {
            catchAll("edit1.timeArrows.Down", [&] { stepTime(row, -kStep[row]); });
        });
    }
    const std::pair<QPushButton*, void (edit1::*)()> buttons[] = {
        {imark, &edit1::imark_Action},     {introcheck, &edit1::introcheck_Action},
        {cuemark, &edit1::cuemark_Action}, {cuecheck, &edit1::cuecheck_Action},
        {segmark, &edit1::segmark_Action}, {endSmall, &edit1::endSmall_Action}};
    for (auto [button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this, [this, handler = handler] {
            catchAll("edit1.timeButton.Action", [&] { (this->*handler)(); });
        });
    }

    // The four fields that keep one character selected; the key-up step over the separators
    // belongs to the cue-in and the two-digit segue field only.
    for (EditorField* f : {cuein, segtime2DigitMask, segtime3DigitMask, segtimeNoMask}) {
        connect(f, &EditorField::SelChange, this, [this, f] { keepOneCharacterSelected(f); });
        // The returned bool tells the field whether the key has been dealt with; true keeps it
        // from doing its own step as well.
        f->keyDown = [this, f](const QString& key) { return timeField_KeyDown(f, key); };
    }
    for (EditorField* f : {cuein, segtime2DigitMask})
        connect(f, &EditorField::KeyUp, this,
                [this, f](const QString& key) { timeField_KeyUp(f, key); });
}

// The text alone decides which of the three segue fields is used: the other two are hidden and the
// chosen one is put at the shared place, so the row shows a single time.
void edit1::segtimeSet(const QString& text) {
    catchAll("edit1.segtimeSet", [&] {
        EditorField* chosen = segtime2DigitMask;
        switch (editortimes::segueFieldFor(text)) {
            case editortimes::SegueField::ThreeDigit:
                chosen = segtime3DigitMask;
                break;
            case editortimes::SegueField::NoMask:
                chosen = segtimeNoMask;
                break;
            case editortimes::SegueField::TwoDigit:
                break;
        }
        for (EditorField* f : {segtime2DigitMask, segtime3DigitMask, segtimeNoMask})
            if (f != chosen) f->hide();
        chosen->show();
        // The field was chosen from the text as passed in; only what is displayed is swapped for
        // the translated word.
        chosen->setText(editortimes::isNativeWord(text) ? TR::TRNative() : text);
        chosen->move(kSegueAt);
    });
}

void edit1::cueinSet(const QString& text) {
    // The cue-in field has one mask at a time: two minute places, or three for a time of
    // 100 minutes or more, which two places would show as another time.
    const QString mask = editortimes::segueFieldFor(text) == editortimes::SegueField::ThreeDigit
                             ? QStringLiteral("000:00.00")
                             : QStringLiteral("00:00.00");
    // Qt returns the mask with its blank character after a semicolon, so only the part before it
    // is compared. A mask that already fits is not set again, and a new one is in place before the
    // text arrives.
    if (cuein->inputMask().section(u';', 0, 0) != mask) cuein->setFixedMask(mask);
    cuein->setText(text);
}

void edit1::moveTo(double seconds) {
    player_->playAt(seconds);
    player_->setRate(songpitch);
}

// Reads the time back from the field's text, adds the step, moves the preview there and then
// rewrites the text. The text is thus the only store of the time here, and each step starts from
// its displayed, rounded value.
void edit1::stepTime(int row, double step) {
    if (host().eplay() == 0) previewToggle();
    // While the repeat delay runs the time stays as it is, but the line above has already started
    // an idle preview.
    if (!encodedecode::AutoRepeatDelayExpired(kDelayTicks[row])) return;
    if (row == kIntro) {
        // The value is raised to 0 before the step as well as after it: a negative reading stepped
        // up gives 0.1, and 0.05 stepped down gives 0 rather than -0.05.
        const double t = std::max(0.0, editortimes::introArrowSeconds(intro->text()));
        const double next = std::max(0.0, t + step);
        moveTo(next);
        intro->setText(editornumbers::introText(next));
        intro->update();
    } else if (row == kCuein) {
        const double next = std::max(0.0, editortimes::displaySeconds(cuein->text()) + step);
        moveTo(next);
        cueinSet(editortimes::displayTime(next));
        cuein->update();
    } else {
        double next = std::max(0.0, editortimes::displaySeconds(segtime()->text()) + step);
        const double length = player_->duration();
        // Only an upward step is held at the end, and only when the length is known: with a length
        // of 180, 179.995 becomes 180, not 180.005.
        if (step > 0 && length > 0 && next >= length) next = length;
        moveTo(next);
        segtimeSet(editortimes::displayTime(next));
        // segtime() is asked again because segtimeSet may have just switched to another field, for
        // example on passing 100 minutes.
        segtime()->update();
    }
}

// The position is read before previewToggle, which may change it. The field and the later moveTo
// both use that one reading, so an idle preview starts at the time just set.
void edit1::imark_Action() {
    const double p = player_->position();
    intro->setText(editornumbers::introText(p));
    if (host().eplay() == 0) {
        previewToggle();
        moveTo(p);
    }
}

void edit1::cuemark_Action() {
    const double p = player_->position();
    cueinSet(editortimes::displayTime(p));
    if (host().eplay() == 0) {
        previewToggle();
        moveTo(p);
    }
}

// With the preview idle nothing is stored: the ending is played instead, and a further press while
// it plays takes the position.
void edit1::segmark_Action() {
    if (host().eplay() != 0) {
        segtimeSet(editortimes::displayTime(player_->position()));
    } else {
        previewEnding();
    }
}

void edit1::introcheck_Action() {
    if (host().eplay() > 0) {
        previewToggle();
        return;
    }
    previewToggle();
    // An empty intro leaves the preview running from where previewToggle started it. eplay is
    // asked again because the toggle may not have started anything.
    if (intro->text().isEmpty() || host().eplay() <= 0) return;
    moveTo(std::max(0.0, editortimes::introPlaySeconds(intro->text())));
}

void edit1::cuecheck_Action() {
    if (host().eplay() > 0) {
        previewToggle();
        return;
    }
    previewToggle();
    if (cuein->text().isEmpty() || host().eplay() <= 0) return;
    moveTo(std::max(0.0, editortimes::cueinPlaySeconds(cuein->text())));
}

void edit1::endSmall_Action() {
    if (host().eplay() > 0) {
        previewToggle();
    } else {
        previewEnding();
    }
}

// setSelection can raise SelChange and so call this again; inTimeSelection_ breaks that loop.
// Without focus the selection is left alone, so a time set by the program selects nothing.
void edit1::keepOneCharacterSelected(EditorField* field) {
    if (inTimeSelection_ || !field->hasFocusNow()) return;
    inTimeSelection_ = true;
    field->setSelection(field->selStart(), 1);
    inTimeSelection_ = false;
}

bool edit1::timeField_KeyDown(EditorField* field, const QString& key) {
    if (key == QString(kLeftArrow)) {
        inTimeSelection_ = true;
        // Steps one place left and stops at 0. It may land on a separator, since nothing here
        // skips it.
        field->setSelection(std::max(0, field->selStart() - 1), 1);
        inTimeSelection_ = false;
        return true;  // the selection has moved: the field's own left step would undo it
    }
    return false;
}

void edit1::timeField_KeyUp(EditorField* field, const QString& key) {
    // Left must be left out: in 00:10.00 it moves from place 3 to the colon at 2, and the skip
    // below would push it straight back to 3.
    if (key == QString(kLeftArrow)) return;
    inTimeSelection_ = true;
    // After a digit typed at place 1 of 00:10.00 the cursor stands at 2, on the colon, so the
    // selection goes on to 3 and the next digit overwrites a digit.
    field->setSelection(field->selStart(), 1);
    const QString selected = field->selectedText();
    if (selected == QLatin1String(".") || selected == QLatin1String(":"))
        field->setSelection(field->selStart() + 1, 1);
    inTimeSelection_ = false;
}
