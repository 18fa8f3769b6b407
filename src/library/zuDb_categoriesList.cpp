// Upkeep of the category list: removing, renaming, clearing empty categories and
// refreshing the lists that show them.
#include <QCollator>
#include <QScopeGuard>
#include <cmath>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_text.h"
#include "library/CatchAllHidingWait.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDb.h"

namespace {

// The exclude text of the rules (setting 3025) or of the logging (setting 3116).
QString excludeText(bool rules) {
    SchedulerCategoryUi& fields = Seam<SchedulerCategoryUi>::get();
    return rules ? fields.rulesExcludeCategories() : fields.loggingExcludeCategories();
}

// Shows the new exclude text in the preferences window and stores it.
void storeExcludeText(bool rules, const QString& text) {
    SchedulerCategoryUi& fields = Seam<SchedulerCategoryUi>::get();
    if (rules) {
        fields.setRulesExcludeCategories(text);
    } else {
        fields.setLoggingExcludeCategories(text);
    }
    encodedecode::resWrite(
        text, rules ? SettingsIds::RulesExcludedCategories : SettingsIds::LoggingExcludedCategories,
        QFileInfo(), true);
}

}  // namespace

// The slashes put around both the list and the name make only a whole entry match: taking "Pop"
// from "Rock/Pop/Club" turns "/Rock/Pop/Club/" into "/Rock/Club/", while "Pop Gold" would stay.
// Only the first match is taken out, ignoring letter case.
void zuDb::stripExclude(bool rules, const QString& name) {
    QString text = u'/' + excludeText(rules) + u'/';
    const QString key = u'/' + name + u'/';
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, key.size(), QStringLiteral("/"));
    // Takes the two outer slashes off again. When the only entry was removed the text is a single
    // "/", the length becomes -1, which mid() reads as "to the end", and the result is empty.
    text = text.mid(1, text.size() - 2);
    storeExcludeText(rules, text);
}

// Renames the entry and sorts the list again, since the new name may belong elsewhere. Splitting
// the slash-wrapped text gives an empty piece at each end; both are dropped before the sort, or
// they would come back as stray slashes in the stored text.
void zuDb::renameExclude(bool rules, const QString& oldName, const QString& newName) {
    QString text = u'/' + excludeText(rules) + u'/';
    encodedecode::renameInSlashList(text, oldName, newName);
    QStringList pieces = text.split(u'/');
    pieces.removeFirst();
    pieces.removeLast();
    std::stable_sort(pieces.begin(), pieces.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    storeExcludeText(rules, pieces.join(u'/'));
}

void zuDb::removeCategory(const QString& name) {
    catchAllHidingWait("zuDb.removeCategory", [&] {
        renumberingCategories([&] {
            // The search starts at 2 because entry 1 is the fixed "*", which is never removed.
            for (Index i = 2; i <= categoryListCount_; ++i) {
                if (categoryList_[static_cast<size_t>(i)].compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                // The entries close up in rising order, so each one is moved on before its place
                // is filled again, and its rotation column goes with it. Removing entry 3 of 5
                // moves 4 to 3 and 5 to 4, and the count falls to 4.
                for (Index j = i; j <= categoryListCount_ - 1; ++j) {
                    moveCategory(j + 1, j);
                    copyRotationColumn(j + 1, j);
                }
                --categoryListCount_;
                libraryChanged(true);
            }
        });
        stripExclude(true, name);
        stripExclude(false, name);
    });
}

// What holds an entry by its number (the library pane's category) finds it again by its name
// after the change, so that a category added, sorted in or removed before it never moves the
// pane onto another one.
void zuDb::renumberingCategories(const std::function<void()>& change) {
    // A nested call only runs its change: the outermost call already holds the names from before
    // and reports the renumbering once, when everything is done.
    if (renumberingCategories_) return change();
    std::vector<QString> before;
    for (Index n = 2; n <= categoryListCount_; ++n)
        before.push_back(categoryList_[static_cast<size_t>(n)]);
    renumberingCategories_ = true;
    {
        // The guard clears the flag even when the change throws; otherwise later calls would count
        // as nested and never tell the window.
        const auto done = qScopeGuard([this] { renumberingCategories_ = false; });
        change();
    }
    // The names were saved from entry 2 on, so entry n is before[n - 2]. With "*", "Club", "Pop",
    // "Rock" and "Club" removed, a pane on entry 4 looks up "Rock" and gets 3. Entry 1, an unknown
    // entry and a name that is gone all give 0.
    Seam<LibraryWindowUi>::get().categoriesRenumbered([&](Index entry) -> Index {
        if (entry < 2 || entry - 2 >= static_cast<Index>(before.size())) return 0;
        return categoryEntry(before[static_cast<size_t>(entry - 2)]);
    });
}

// An exact match wins even when a name differing only in letter case comes earlier; the first of
// those is the fallback. Returns 0 for an empty name or no match.
zuDb::Index zuDb::categoryEntry(const QString& name) const {
    if (name.isEmpty()) return 0;
    Index alike = 0;
    for (Index n = 2; n <= categoryListCount_; ++n) {
        const QString& here = categoryList_[static_cast<size_t>(n)];
        if (here == name) return n;
        if (alike == 0 && here.compare(name, Qt::CaseInsensitive) == 0) alike = n;
    }
    return alike;
}

void zuDb::removeCategoryDialog() {
    catchAllHidingWait("zuDb.removeCategoryDialog", [&] {
        LibraryWindowUi& window = Seam<LibraryWindowUi>::get();
        const Index c = window.catnum();
        // Entry 1 is "*" and anything lower is no entry, so neither can be offered for removal.
        if (c < 2) return;
        auto& alert = Seam<encodedecode::AlertService>::get();
        QString message = TR::TRTheCategoryXIsEmpty_DoYouWantToRemoveIt_();
        message.replace(QStringLiteral("%@"), catList(c));
        // The alert answers 2 for its action button ("Remove"), 1 for Cancel.
        if (alert.dialog(message, 0, TR::TRRemove(), QString(), false) != 2) return;
        removeCategory(catList(c));
        window.setCatnum(1);
        if (alert.dialog(TR::TRRemoveAllEmptyCategories_(), 0, TR::TRRemoveAll(), QString(),
                         false) == 2) {
            removeEmptyCategories(false);
            window.setCatnum(1);
        }
        window.displaysongs(false);
        updateCatLists();
    });
}

void zuDb::removeEmptyCategories(bool quiet) {
    catchAll("zuDb.removeEmptyCategories", [&] {
        auto& wait = Seam<encodedecode::DialogService>::get();
        wait.showme(false);
        QString removed;
        // There is no step in the loop head: after a removal the next category has moved into
        // place i and must be tested there, so i advances only past a category in use.
        for (Index i = 2; i <= categoryListCount_;) {
            // The share of the list reached, rounded to a whole number: entry 2 of 14 is 14.29 and
            // shows "14%". Removals shrink the total, so it is worked out afresh on each pass.
            const double percent =
                static_cast<double>(i) / (static_cast<double>(categoryListCount_) / 100.0);
            const QString progress =
                QString::number(static_cast<std::int64_t>(std::floor(percent + 0.5))) + u'%';
            if (progress != lastProgress_) {
                lastProgress_ = progress;
                Seam<LibraryProgressUi>::get().updateProgress(progress);
            }
            // A track's categories are one slash-separated text, so both sides are wrapped in
            // slashes: "Rock" is not found in "Classic Rock/Pop".
            const QString key = u'/' + categoryList_[static_cast<size_t>(i)] + u'/';
            bool used = false;
            const Index tracks = trackCount();
            for (Index j = 1; j <= tracks && !used; ++j) {
                if (j % 100 == 0) Seam<LibraryWindowUi>::get().mainloop();
                used =
                    (u'/' + rec(dissort(j, 1)).song[6] + u'/').contains(key, Qt::CaseInsensitive);
            }
            if (used) {
                ++i;
                continue;
            }
            // This must be a copy: removeCategory takes a reference and shifts the list while it
            // works, so a reference to the entry itself would name another category by the time
            // the exclude lists are stripped.
            const QString name = categoryList_[static_cast<size_t>(i)];
            removed += name + u'\r';
            removeCategory(name);
        }
        wait.hideme();
        if (!quiet && !removed.isEmpty()) {
            Seam<LibraryWindowUi>::get().setReportText(
                TR::TRTheFollowingEmptyCategoriesWereRemoved_col() + QStringLiteral("\r\r") +
                removed);
        }
    });
}

// Replaces the name in the list, in the schedule rows that carry it and in both exclude lists. The
// entry keeps its number, so nothing is renumbered, and song records are not touched here.
void zuDb::renameCategory(Index index, const QString& newName) {
    catchAll("zuDb.renameCategory", [&] {
        if (index < 0 || index > kCategoryBound) {
            throw std::out_of_range("category index out of range");
        }
        // Copied before the entry is overwritten, because the schedule rows and exclude lists are
        // still matched by the old name.
        const QString oldName = categoryList_[static_cast<size_t>(index)];
        categoryList_[static_cast<size_t>(index)] = newName;
        SchedulerCategoryUi& scheduler = Seam<SchedulerCategoryUi>::get();
        const int rows = scheduler.scheduleRowCount();
        for (int r = 0; r < rows; ++r) {
            if (scheduler.scheduleCategory(r).compare(oldName, Qt::CaseInsensitive) == 0)
                scheduler.setScheduleCategory(r, newName);
        }
        renameExclude(true, oldName, newName);
        renameExclude(false, oldName, newName);
    });
}

void zuDb::updateCatLists() {
    catchAll("zuDb.updateCatLists", [&] {
        LibraryWindowUi& window = Seam<LibraryWindowUi>::get();
        if (window.categoryViewShown()) window.buildCatList();
        SchedulerCategoryUi& scheduler = Seam<SchedulerCategoryUi>::get();
        if (scheduler.schedulerPageShown()) scheduler.scheduleCatRefresh();
        // The schedule is refreshed whenever it has rows, even while its page is hidden; the two
        // lists above are rebuilt only when shown.
        if (scheduler.scheduleRowCount() > 0) scheduler.scheduleRefresh();
    });
}
