// The category editor's Add, Remove and Rename/Merge buttons. Removing and renaming make one
// pass over every track per selected category behind the wait sheet, whose Cancel ends the
// passes at once: a removal still takes every selected category off the list, a rename
// leaves the categories not yet begun as they were.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "categories/CategoryWindowHost.h"
#include "categories/NameDialog.h"
#include "categories/RemoveCat1.h"
#include "categories/cat1.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_text.h"
#include "library/CategoryPasses.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDb.h"
#include "tools/waitSheet.h"

namespace {

constexpr std::int64_t kMostEntries = 500;

// The wait sheet as the passes drive it.
class SheetProgress final : public categorypasses::Progress {
  public:
    SheetProgress() : sheet_(waitSheet::instance()) {
        sheet_.ShowMeWithCancel();
        sheet_.imptext()->clear();
    }
    // The sheet takes the active window as its parent while it shows; it leaves it again,
    // so that it never goes with a window that is closed later.
    ~SheetProgress() override {
        sheet_.hideme();
        sheet_.setParent(nullptr, sheet_.windowFlags());
    }
    SheetProgress(const SheetProgress&) = delete;
    SheetProgress& operator=(const SheetProgress&) = delete;
    bool cancelPressed() override { return sheet_.cancelPressed(); }
    void show(const QString& percent) override {
        if (sheet_.imptext()->text() != percent) sheet_.imptext()->setText(percent);
    }

  private:
    waitSheet& sheet_;
};

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name as typed, with trailing blanks gone; empty for a name of blanks only.
QString typedName(const QString& name) { return name.trimmed().isEmpty() ? QString() : name; }

}  // namespace

NameDialog& cat1::nameDialog() {
    if (!nameDialog_) nameDialog_ = new NameDialog(this);
    return *nameDialog_;
}

RemoveCat1& cat1::removeDialog() {
    if (!removeDialog_) removeDialog_ = new RemoveCat1(this);
    return *removeDialog_;
}

QStringList cat1::selectedNames() const {
    QStringList names;
    for (int row : selectedRows()) {
        if (row > 0) names.append(rowText(row));
    }
    return names;
}

void cat1::refillAndSelect(const QString& select) {
    displaycats();
    for (int r = 0; r < rowCount(); ++r) {
        if (rowText(r) != select) continue;
        catsel_->setCurrentItem(catsel_->topLevelItem(r));
        catsel_->scrollToItem(catsel_->topLevelItem(r), QAbstractItemView::PositionAtTop);
    }
}

void cat1::redrawTrackLists() { Seam<CategoryWindowHost>::get().redrawTrackLists(true, true); }

void cat1::addCat_Action() {
    if (db_.catListCount() >= kMostEntries) {
        Seam<encodedecode::DialogService>::get().OKDialogSheet(
            this, TR::TRYouHaveReachedTheMaximumNumberOfCategories_() + u'\r');
        return;
    }
    addCat_->setEnabled(false);
    const QString name = typedName(nameDialog().go({}, TR::TRAdd(), TR::TRAddCategory()));
    addCat_->setEnabled(true);
    if (name.isEmpty()) return;
    for (std::int64_t n = 2; n <= db_.catListCount(); ++n) {
        if (sameName(db_.catList(n), name)) {
            Seam<encodedecode::AlertService>::get().dialog(TR::TRCategoryAlreadyExists_());
            return;
        }
    }
    db_.addCategory(name);
    db_.libraryChanged(true);
    keepTicks();
    refillAndSelect(name);
    db_.updateCatLists();
}

void cat1::delCat_Action() {
    const QStringList names = selectedNames();
    if (names.isEmpty()) return;
    const int choice = removeDialog().goRemoveCat(names.first(), static_cast<int>(names.size()));
    if (choice == 0) return;
    const auto how = static_cast<categorypasses::RemoveChoice>(choice);
    {
        SheetProgress progress;
        CategoryWindowHost& window = Seam<CategoryWindowHost>::get();
        // Cancel ends the passes over the tracks; every selected category still leaves the
        // list (tracks not come to yet keep the name in their field).
        bool cancelled = false;
        for (int k = 0; k < names.size(); ++k) {
            const std::int64_t c = db_.shoeboxGetCategoryRecord(names[k]);
            if (c < 2) continue;
            if (!cancelled)
                cancelled = categorypasses::removeFromTracks(db_, names[k], how, progress,
                                                             {k, static_cast<int>(names.size())});
            // A pane that shows the category shows all tracks; one that shows another keeps
            // it as the entries after the gone one move up.
            if (window.libraryCategory() == c) {
                window.setLibraryCategory(1);
                window.displaysongs(false);
            }
            db_.removeCategory(names[k]);
        }
        db_.updateTagsStart();
        keepTicks();
        displaycats();
        redrawTrackLists();
        db_.updateCatLists();
        if (how != categorypasses::RemoveChoice::KeepTracks) db_.clearEmptyRecords();
        db_.shoeboxRefresh();
    }
}

void cat1::renameCat_Action() {
    const QStringList names = selectedNames();
    if (names.isEmpty()) return;
    const bool merging = names.size() > 1;
    const QString target = typedName(
        nameDialog().go(names.first(), merging ? TR::TRMerge() : TR::TRRename(),
                        merging ? TR::TRMergeSelectedWithName() : TR::TRRenameCategory()));
    if (target.isEmpty()) return;
    // Another category of that name, not among the selected: ask before merging into it.
    bool elsewhere = false;
    for (std::int64_t k = 2; k <= db_.catListCount(); ++k) {
        const QString name = db_.catList(k);
        if (sameName(name, target) && !names.contains(name)) elsewhere = true;
    }
    if (elsewhere) {
        const QString question = QStringLiteral("The category \u201C") + target +
                                 QStringLiteral(
                                     "\u201D already exists. Do you want to merge the "
                                     "categories?");
        if (Seam<encodedecode::AlertService>::get().dialog(question, 0, TR::TRMerge(), QString(),
                                                           false) != 2)
            return;
    }
    // The ticks follow their categories: a renamed one stays ticked under its new name.
    keepTicks();
    CategoryWindowHost& window = Seam<CategoryWindowHost>::get();
    // The entries are taken before any is renamed: a renamed entry may share a name with one
    // still to come.
    std::vector<std::int64_t> entries;
    for (const QString& name : names) entries.push_back(db_.shoeboxGetCategoryRecord(name));
    const auto selectedEntry = [&](std::int64_t e) {
        return std::find(entries.begin(), entries.end(), e) != entries.end();
    };
    const auto mergeTarget = [&]() -> int {
        for (std::int64_t e = 2; e <= db_.catListCount(); ++e)
            if (!selectedEntry(e) && sameName(db_.catList(e), target)) return static_cast<int>(e);
        return 1;
    };
    {
        SheetProgress progress;
        for (int k = 0; k < names.size(); ++k) {
            const QString& old = names[k];
            const std::int64_t c = entries[static_cast<size_t>(k)];
            const bool cancelled = categorypasses::renameInTracks(
                db_, old, target, progress, {k, static_cast<int>(names.size())});
            // Only a category that is not selected makes this a merge into it.
            bool targetExists = false;
            for (std::int64_t e = 2; e <= db_.catListCount(); ++e)
                targetExists =
                    targetExists || (!selectedEntry(e) && sameName(db_.catList(e), target));
            if (sameName(old, target) || !targetExists) {
                // The entry keeps its colour, schedule and rotation under the new name. Of
                // selected categories merged under one of their names, the last entry named
                // so stays when the list is sorted.
                db_.renameCategory(c, target);
            } else {
                // A merge: the target's entry stays with its colour, schedule and rotation;
                // the schedule's rows of this category move to the target first.
                SchedulerCategoryUi& scheduler = Seam<SchedulerCategoryUi>::get();
                for (int r = 0; r < scheduler.scheduleRowCount(); ++r) {
                    if (scheduler.scheduleCategory(r) == old)
                        scheduler.setScheduleCategory(r, target);
                }
                db_.renameCategory(c, QString());
                // The pane that showed the merged category shows the one it went into.
                if (window.libraryCategory() == c) window.setLibraryCategory(mergeTarget());
            }
            // A category whose pass was cancelled keeps its old name in the saved lists and
            // the ticks.
            if (cancelled) break;
            if (k + 1 == names.size()) {
                // The last pass is through: the sheet says so before it goes.
                progress.show(QStringLiteral("100%"));
                progress.cancelPressed();
            }
            db_.fixPlaylistAndEventReferences(old, target, QStringLiteral("category"));
            encodedecode::renameInSlashList(thecats, old, target);
            window.categoryRenamed(old, target);
        }
        db_.updateTagsStart();
        refillAndSelect(target);
        db_.libraryChanged(true);
        db_.shoeboxRefresh();
    }
    window.displaysongs(false);
    redrawTrackLists();
    db_.updateCatLists();
}
