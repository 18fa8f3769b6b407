#pragma once
// The category editor and the category browser as a probe reads them and points at them: the
// editor's rows by name, where a row's name and tick box lie on the screen, the browser's row
// of a category, and what the library pane shows with the rows the browser ticks, on the main
// thread; and a library of tones in one category for them to show.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <cstddef>

#include "categories/CatBrowserControl.h"
#include "categories/cat1.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"

namespace categorywindows {

// Before the program starts: a library of two tones, both in the category Pop.
inline void writePopTones() {
    probeprogram::writeToneLibrary({{440, 10}, {550, 10}},
                                   [](zuDb& db, std::int64_t r, std::size_t i) {
                                       db.categories(r, 0, QStringLiteral("Pop"));
                                       if (i == 0) db.addCategory(QStringLiteral("Pop"));
                                   });
}

inline cat1* shownEditor() { return probesteps::shownWindow<cat1>(); }

inline QTreeWidgetItem* editorRow(const QString& name) {
    cat1* editor = shownEditor();
    if (!editor) return nullptr;
    const QList<QTreeWidgetItem*> found = editor->catsel()->findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// The middle of a row's name in the editor's list, or of its tick box.
inline QPoint editorRowOnScreen(QTreeWidgetItem* item, bool box) {
    QTreeWidget* list = shownEditor()->catsel();
    const QRect row = list->visualItemRect(item);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = row;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    const QRect tick =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    const QPoint at = box ? tick.center() : QPoint(tick.right() + 40, row.center().y());
    return list->viewport()->mapToGlobal(at);
}

inline bool ticked(const QString& name) {
    QTreeWidgetItem* item = editorRow(name);
    return item && item->checkState(0) == Qt::Checked;
}

// The category view's row of that name, on the screen, where a click on its name ticks it;
// the null point when it lists no such row.
inline QPoint browserRow(form1* w, const QString& name) {
    ZuListBox* list = w->CatBrowser->catList();
    for (int r = 0; r < list->RowCount(); ++r) {
        if (list->Cell(r, 0) != name) continue;
        const QRect cell = list->visualRect(list->model()->index(r, 0));
        return list->viewport()->mapToGlobal(
            QPoint(cell.left() + list->ColumnAlignmentOffset(0) + 20, cell.center().y()));
    }
    return {};
}

// What the library pane shows, and the rows the category view ticks.
struct Pane {
    QString category;
    int tracks = 0;
    QStringList ticked;
};

inline Pane paneOf(form1* w) {
    Pane pane{w->cLibrary()->CategoryName(), w->cLibrary()->list()->listCount, {}};
    const catbrowser::Ticks ticks = w->CatBrowser ? w->CatBrowser->ticks() : catbrowser::Ticks();
    for (std::size_t r = 0; r < ticks.size(); ++r)
        if (ticks[r]) pane.ticked << w->CatBrowser->catList()->Cell(static_cast<int>(r), 0);
    return pane;
}

}  // namespace categorywindows
