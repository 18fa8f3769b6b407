// Upkeep of the category list: removing, renaming, clearing empty categories and
// refreshing the lists that show them.
#include <QCollator>
#include <cmath>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"

void zuDb::stripExclude(bool rules, const QString& name) {
    const auto& get =
        rules ? rotationHooks_.rulesExcludeCategories : rotationHooks_.loggingExcludeCategories;
    const auto& set = rules ? rotationHooks_.setRulesExcludeCategories
                            : rotationHooks_.setLoggingExcludeCategories;
    QString text = u'/' + (get ? get() : QString()) + u'/';
    const QString key = u'/' + name + u'/';
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, key.size(), QStringLiteral("/"));
    text = text.mid(1, text.size() - 2);
    if (set) set(text);
    encodedecode::resWrite(text, rules ? 3025 : 3116, QFileInfo(), true);
}

void zuDb::renameExclude(bool rules, const QString& oldName, const QString& newName) {
    const auto& get =
        rules ? rotationHooks_.rulesExcludeCategories : rotationHooks_.loggingExcludeCategories;
    const auto& set = rules ? rotationHooks_.setRulesExcludeCategories
                            : rotationHooks_.setLoggingExcludeCategories;
    QString text = u'/' + (get ? get() : QString()) + u'/';
    const QString key = u'/' + oldName + u'/';
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, key.size(), u'/' + newName + u'/');
    QStringList pieces = text.split(u'/');
    pieces.removeFirst();
    pieces.removeLast();
    std::stable_sort(pieces.begin(), pieces.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    text = pieces.join(u'/');
    if (set) set(text);
    encodedecode::resWrite(text, rules ? 3025 : 3116, QFileInfo(), true);
}

void zuDb::removeCategory(const QString& name) {
    catchAll("zuDb.removeCategory", [&] {
        for (Index i = 2; i <= categoryListCount_; ++i) {
            if (categoryList_[static_cast<size_t>(i)].compare(name, Qt::CaseInsensitive) != 0)
                continue;
            for (Index j = i; j <= categoryListCount_ - 1; ++j) {
                moveCategory(j + 1, j);
                copyRotationColumn(j + 1, j);
            }
            --categoryListCount_;
            libraryChanged(true);
        }
        stripExclude(true, name);
        stripExclude(false, name);
    });
}

void zuDb::removeCategoryDialog() {
    catchAll("zuDb.removeCategoryDialog", [&] {
        auto& h = rotationHooks_;
        const Index c = h.catnum ? h.catnum() : 1;
        if (c < 2) return;
        auto& alert = Seam<encodedecode::AlertService>::get();
        QString message =
            QStringLiteral("The category \u201C%@\u201D is empty. Do you want to remove it?");
        message.replace(QStringLiteral("%@"), catList(c));
        if (alert.dialog(message, 0, QStringLiteral("Remove"), QString(), false) != 1) return;
        removeCategory(catList(c));
        if (h.setCatnum) h.setCatnum(1);
        if (alert.dialog(QStringLiteral("Remove all empty categories?"), 0,
                         QStringLiteral("Remove All"), QString(), false) == 1) {
            removeEmptyCategories(false);
            if (h.setCatnum) h.setCatnum(1);
        }
        if (h.displaysongs) h.displaysongs(false);
        updateCatLists();
    });
}

void zuDb::removeEmptyCategories(bool quiet) {
    catchAll("zuDb.removeEmptyCategories", [&] {
        auto& wait = Seam<encodedecode::DialogService>::get();
        wait.showme(false);
        QString removed;
        for (Index i = 2; i <= categoryListCount_;) {
            const double percent =
                static_cast<double>(i) / (static_cast<double>(categoryListCount_) / 100.0);
            const QString progress =
                QString::number(static_cast<std::int64_t>(std::floor(percent + 0.5))) + u'%';
            if (progress != lastProgress_) {
                lastProgress_ = progress;
                if (fileHooks_.updateProgress) fileHooks_.updateProgress(progress);
            }
            const QString key = u'/' + categoryList_[static_cast<size_t>(i)] + u'/';
            bool used = false;
            const Index tracks = trackCount();
            for (Index j = 1; j <= tracks && !used; ++j) {
                if (j % 100 == 0 && fileHooks_.mainloop) fileHooks_.mainloop();
                used =
                    (u'/' + rec(dissort(j, 1)).song[6] + u'/').contains(key, Qt::CaseInsensitive);
            }
            if (used) {
                ++i;
                continue;
            }
            const QString name = categoryList_[static_cast<size_t>(i)];
            removed += name + u'\r';
            removeCategory(name);
        }
        wait.hideme();
        if (!quiet && !removed.isEmpty() && rotationHooks_.setReportText) {
            rotationHooks_.setReportText(
                QStringLiteral("The following empty categories were removed:\r\r") + removed);
        }
    });
}

void zuDb::renameCategory(Index index, const QString& newName) {
    catchAll("zuDb.renameCategory", [&] {
        if (index < 0 || index > kCategoryBound) {
            throw std::out_of_range("category index out of range");
        }
        const QString oldName = categoryList_[static_cast<size_t>(index)];
        categoryList_[static_cast<size_t>(index)] = newName;
        auto& h = rotationHooks_;
        const int rows = h.scheduleRowCount ? h.scheduleRowCount() : 0;
        for (int r = 0; r < rows; ++r) {
            if (h.scheduleCategory && h.scheduleCategory(r) == oldName && h.setScheduleCategory) {
                h.setScheduleCategory(r, newName);
            }
        }
        renameExclude(true, oldName, newName);
        renameExclude(false, oldName, newName);
    });
}

void zuDb::updateCatLists() {
    catchAll("zuDb.updateCatLists", [&] {
        auto& h = rotationHooks_;
        if (h.categoryViewShown && h.categoryViewShown() && h.buildCatList) h.buildCatList();
        if (h.schedulerPageShown && h.schedulerPageShown() && h.scheduleCatRefresh)
            h.scheduleCatRefresh();
        if (h.scheduleRowCount && h.scheduleRowCount() > 0 && h.scheduleRefresh)
            h.scheduleRefresh();
    });
}
