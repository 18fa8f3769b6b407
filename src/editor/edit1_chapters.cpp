// The chapters of a video track: added at, moved to and nudged around the preview's position,
// played, removed, kept sorted by their start and numbered, one of them the cue chapter, and
// the option that plays them one at a time.
#include <QCheckBox>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/encodedecode_repeat.h"
#include "editor/EditorHost.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/EditorTimes.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// Keeps a video track's chapters as rows of a list, the start held as text in column 1 and turned
// back into seconds whenever it is played, nudged or compared. Adding, setting, nudging and
// removing all pass through chaptersSort(), which restores the order and the numbers. The handlers
// share chapterCuePos, a row index, and the preview state that host().eplay() reports; a seek by
// moveTo() comes after the preview has been started.
EditorHost& host() { return Seam<EditorHost>::get(); }

constexpr int kArrowTicks = 4;
constexpr double kNudge = 0.01;

}  // namespace

void edit1::connectChapters() {
    // The click handler keeps the bare pointer and uses it long after this function returns, so
    // name must be a string literal or otherwise outlive the window.
    auto on = [this](QPushButton* button, const char* name, auto action) {
        connect(button, &QPushButton::clicked, this,
                [name, action] { catchAll(name, [&] { action(); }); });
    };
    on(chapterAddButt, "edit1.chapterAddButt.Action", [this] { chaptersAdd(true); });
    on(chapterSetButt, "edit1.chapterSetButt.Action", [this] { chaptersAdd(false); });
    on(chapterRemoveButt, "edit1.chapterRemoveButt.Action", [this] { chaptersRemove(); });
    on(chapterPlayButt, "edit1.chapterPlayButt.Action", [this] { ChaptersPlay(true); });
    on(chapterSetCue, "edit1.chapterSetCue.Action", [this] { chapterSetCue_Action(); });
    connect(chapters, &ChapterList::DoubleClick, this,
            [this] { catchAll("edit1.chapters.DoubleClick", [&] { ChaptersPlay(false); }); });
    connect(chapters, &QTreeWidget::itemSelectionChanged, this,
            [this] { catchAll("edit1.chapters.Change", [&] { chapters_Change(); }); });
    chapters->cellBackground = [this](int row, bool selected) {
        return chapterBackground(row, selected);
    };
    connect(chapterSetArrows, &UpDownArrows::Up, this,
            [this] { catchAll("edit1.chapterSetArrows.Up", [&] { chapterArrow(kNudge); }); });
    connect(chapterSetArrows, &UpDownArrows::Down, this,
            [this] { catchAll("edit1.chapterSetArrows.Down", [&] { chapterArrow(-kNudge); }); });
    connect(chapterCycleAsTrack, &QCheckBox::toggled, this, [this] {
        catchAll("edit1.chapterCycleAsTrack.Action", [&] { chapterCycleAsTrack_Action(); });
    });
}

void edit1::chaptersAdd(bool add) {
    // Read before anything else, because starting the preview further down may move the player;
    // moveTo() then brings it back to this position.
    const double position = player_->position();
    const QString text = editortimes::chapterTime(position);
    if (add) {
        chapters->addRow(QString(), text);
        chapters->setListIndex(chapters->topLevelItemCount() - 1);
    } else if (chapters->listIndex() >= 0) {
        chapters->setCell(chapters->listIndex(), 1, text);
    }
    chaptersSort();
    if (host().eplay() == 0) {
        previewToggle();
        if (host().eplay() > 0) moveTo(position);
    }
}

void edit1::chaptersSort() {
    chapters->sortItems(1, Qt::AscendingOrder);
    // Numbers come from the sorted rows alone, so a new row's empty number is filled here and gaps
    // left by a removal close.
    for (int row = 0; row < chapters->topLevelItemCount(); ++row)
        chapters->setCell(row, 0, QString::number(row + 1));
    chapters->viewport()->update();
}

void edit1::chaptersRemove() {
    int s = chapters->listIndex();
    // takeTopLevelItem() hands the item over to the caller, so it has to be deleted here.
    if (s >= 0) delete chapters->takeTopLevelItem(s);
    chaptersSort();
    const int count = chapters->topLevelItemCount();
    // The cue chapter is a row: a removal only keeps it within the list (a removal before
    // it passes the highlight to the following chapter, as the list shows).
    if (s > count - 1) s = count - 1;
    // Removing row 2 of three leaves a count of 2 and selects row 1; an emptied list gives -1, no
    // selection.
    chapters->setListIndex(s);
    if (chapterCuePos > count - 1) chapterCuePos = std::max(0, count - 1);
    // Unticking fires chapterCycleAsTrack_Action(), which can widen the track's range again from
    // the one chapter left.
    if (count < 2) chapterCycleAsTrack->setChecked(false);
    chapters_Change();
}

// With the preview running, toggle decides: the button stops it, a double click jumps to the
// chapter. With it stopped, both start it first and give up if it doesn't start.
void edit1::ChaptersPlay(bool toggle) {
    if (host().eplay() > 0) {
        if (toggle) {
            previewToggle();
            return;
        }
    } else {
        previewToggle();
        if (host().eplay() <= 0) return;
    }
    const QString start = chapters->cell(chapters->listIndex(), 1);
    if (start.isEmpty()) return;
    moveTo(editortimes::displaySeconds(start));
}

void edit1::chapterArrow(double step) {
    if (host().eplay() == 0) previewToggle();
    if (!encodedecode::AutoRepeatDelayExpired(kArrowTicks)) return;
    const int row = chapters->listIndex();
    if (row < 0) return;
    const double t = editortimes::displaySeconds(chapters->cell(row, 1));
    // Down from 0.00 stays at 0 instead of going negative; up from 12.50 gives 12.51.
    moveTo(std::max(0.0, t + step));
    chaptersAdd(false);  // the chapter takes the position the player reports now
}

void edit1::chapterSetCue_Action() {
    chapterCuePos = chapters->listIndex();
    chapters->viewport()->update();
    chapterSetCue->setEnabled(false);
}

void edit1::chapters_Change() {
    const int row = chapters->listIndex();
    const bool selected = row >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{chapterRemoveButt, chapterSetButt,
                                                      chapterSetArrows, chapterPlayButt})
        w->setEnabled(selected);
    chapterSetCue->setEnabled(selected && row != chapterCuePos);
    chapterCycleAsTrack->setEnabled(chapters->topLevelItemCount() > 1);
    chapterAddButt->setEnabled(true);
    chapters->viewport()->update();
}

QColor edit1::chapterBackground(int row, bool selected) const {
    // A single chapter gets no cue colour; the invalid QColor returned means no colour of its own.
    if (row != chapterCuePos || chapters->topLevelItemCount() < 2) return {};
    return selected ? QColor(50, 150, 50) : QColor(150, 255, 150);
}

// Unticked, the track plays whole again: from the first chapter to the file's end.
void edit1::chapterCycleAsTrack_Action() {
    if (chapterCycleAsTrack->isChecked() || loading_) return;
    if (chapters->topLevelItemCount() < 1) return;
    const double first = editortimes::displaySeconds(chapters->cell(0, 1));
    // A cue-in at 01:00 with the first chapter at 00:10 moves back to 00:10; one at or before
    // 00:10 leaves both ends alone.
    if (!(editortimes::displaySeconds(cuein->text()) > first)) return;
    cueinSet(editortimes::displayTime(first));
    // Stored as well as shown, since voiceOver_Action() puts SegTimeStore back into the field when
    // voice-over is unticked.
    SegTimeStore = editortimes::displayTime(zuDbMod::zuData().lengthNativeSeconds(editFile, 0, 0));
    segtimeSet(SegTimeStore);
}
