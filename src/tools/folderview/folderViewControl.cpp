/*
 * Fills a folder tree and its filtered twin from one path snapshot and keeps footer, scroll bar
 * and selection in step with them. Find sets the search and calls updateList, which builds the top
 * level through addRows; deeper rows come when a row expands and expandRow asks the snapshot for
 * its children. addRows marks folders to reopen, and CheckExpand_Action opens them in batches,
 * which re-enters expandRow through the itemExpanded signal. Four single-shot timers spread out
 * this work. searchText decides which list is worked on, so it must be set before updateList runs.
 */
#include "tools/folderview/folderViewControl.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include "controls/MenuChoice.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/FolderViewHost.h"

namespace {

using folderview::kLoadedRole;
using folderview::kOpenRole;
using folderview::kPathRole;
using folderview::kRecordRole;
// Upper limit of folders opened in one run of CheckExpand_Action, nested ones included. With 1500
// marked folders the runs open 666, 666 and 168.
constexpr int kOpeningsPerFiring = 666;
constexpr int kDesignWidth = 347, kDesignHeight = 353;
// Shared by header and footer, which is why layoutChildren takes it off the height twice.
constexpr int kBarHeight = 24;

FolderViewHost& host() { return Seam<FolderViewHost>::get(); }

// Stores a new, still stopped timer in `timer`; `owner` deletes it. Calling start() on a running
// QTimer begins its interval again, so a burst of starts ends in one firing after the last of
// them.
void timerOnce(QTimer*& timer, QObject* owner, int ms, const char* where,
               std::function<void()> action) {
    timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, owner,
                     [where, action = std::move(action)] { catchAll(where, action); });
}

}  // namespace

folderViewControl::folderViewControl(QWidget* parent)
    : QWidget(parent),
      list_(new folderview::FolderList(this, "list")),
      header_(new ZuSearchHeader(this)),
      listFiltered_(new folderview::FolderList(this, "listFiltered")),
      footer_(new ZuBevelHeader(this)) {
    setObjectName(QStringLiteral("folderView"));
    setFocusPolicy(Qt::NoFocus);
    resize(kDesignWidth, kDesignHeight);
    // Called directly because Qt holds back the resize event of a widget that is not yet shown.
    layoutChildren();
    header_->setObjectName(QStringLiteral("header"));
    header_->setCaption(TR::TRImportedFolders());
    // Matches the empty searchText at the start, for which visibleList gives the tree.
    listFiltered_->hide();
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->closeButton = false;
    footer_->flip = true;
    footer_->fontName = QStringLiteral("System");
    footer_->fontSize = 12;
    footer_->setFocusPolicy(Qt::NoFocus);
    header_Open();

    // The timers are made before the list signals are connected below, since those handlers start
    // them without a null check.
    timerOnce(delayFind_, this, 333, "folderViewControl.updateList", [this] { updateList(); });
    timerOnce(checkExpand_, this, 200, "folderViewControl.CheckExpand",
              [this] { CheckExpand_Action(); });
    timerOnce(scrollbarRefresh_, this, 300, "folderViewControl.ScrollbarRefreshTimer",
              [this] { ScrollbarRefreshTimer_Action(); });
    timerOnce(checkMissing_, this, 100, "folderViewControl.CheckMissing",
              [this] { CheckMissing_Action(); });

    connect(header_, &ZuSearchHeader::Action, this,
            [] { catchAll("folderViewControl.header.Action", [] { host().showLibrary(); }); });
    connect(header_, &ZuSearchHeader::NextFocus, this, [this] {
        catchAll("folderViewControl.header.NextFocus", [this] { visibleList()->setFocus(); });
    });
    for (folderview::FolderList* target : {list_, listFiltered_}) {
        // Tells expandRow and collapseRow which list the signal came from; only the tree's
        // openings and closings are remembered.
        const bool filtered = target == listFiltered_;
        // A new scroll position looks up the rows that came into view, once scrolling rests.
        connect(target->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, target] {
            if (target->isVisible()) checkMissing_->start();
        });
        target->onKey = [this, target](QKeyEvent* event) {
            return catchAll(target == list_ ? "folderViewControl.list.KeyDown"
                                            : "folderViewControl.listFiltered.KeyDown",
                            [&] { return keyDown(target, event); });
        };
        target->onContextMenu = [this, target](const QPoint& at) {
            if (QMenu* menu = trackMenu(target)) {
                menuchoice::exec(*menu, at);
                // The menu that trackMenu hands over is this handler's to delete. deleteLater
                // leaves it alive until control is back in the event loop, so events still queued
                // for it find a live object.
                menu->deleteLater();
            }
        };
        connect(target, &QTreeWidget::itemExpanded, this, [this, filtered](QTreeWidgetItem* row) {
            catchAll(filtered ? "folderViewControl.listFiltered.ExpandRow"
                              : "folderViewControl.list.ExpandRow",
                     [&] {
                         expandRow(row, filtered);
                         // The opened rows count at once, not only at the next refresh.
                         updateFooterStats();
                     });
        });
        connect(target, &QTreeWidget::itemCollapsed, this, [this, filtered](QTreeWidgetItem* row) {
            catchAll("folderViewControl.list.CollapseRow", [&] { collapseRow(row, filtered); });
        });
        connect(target, &QTreeWidget::itemSelectionChanged, this, [this, target] {
            catchAll("folderViewControl.list.Change", [&] { selectionChanged(target); });
        });
        target->installEventFilter(this);
    }
}

// The search field runs this pane's find, the bar shows its close box, and the magnifier
// offers the three ways of matching.
void folderViewControl::header_Open() {
    ZuSearchField* field = header_->search();
    field->method = [this](const QString& text, const QString& mode) {
        catchAll("folderViewControl.Find", [&] { Find(text, mode); });
    };
    header_->setCloseButton(true);
    auto* menu = new QMenu(this);
    // The entry texts are the very mode strings that Find takes, so a changed wording here has to
    // be changed wherever modes are read.
    for (const QString& mode : QStringLiteral("Filter List,Filenames,Folders").split(u','))
        menu->addAction(mode);
    field->menu = menu;
}

QLineEdit* folderViewControl::searchField() const { return header_->search()->input(); }

// The header on top and the footer at the bottom keep their heights; the lists take the
// rest, the filtered one in the tree's place.
void folderViewControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

// At the design height of 353 the lists get 353 - 48 = 305 and the footer starts at 329. Below 48
// the lists shrink to nothing instead of getting a negative height.
void folderViewControl::layoutChildren() {
    const int w = width(), h = height();
    header_->setGeometry(0, 0, w, kBarHeight);
    list_->setGeometry(0, kBarHeight, w, std::max(0, h - 2 * kBarHeight));
    listFiltered_->setGeometry(list_->geometry());
    footer_->setGeometry(0, std::max(0, h - kBarHeight), w, kBarHeight);
}

// Undoes the missing mark: "M123" and "123" both give 123. A null row, an empty tag, text that is
// no number and a negative number all give 0.
std::int64_t folderViewControl::recordOf(const QTreeWidgetItem* row) {
    if (!row) return 0;
    QString tag = row->data(0, kRecordRole).toString();
    if (tag.startsWith(u'M')) tag.remove(0, 1);
    return std::max<std::int64_t>(0, tag.toLongLong());
}

// Goes by the search text and not by what is on screen, so during Find the filtered list can be
// filled while it is still hidden.
QTreeWidget* folderViewControl::visibleList() const {
    return searchText.isEmpty() ? list_ : listFiltered_;
}

// A new search text takes two passes. Find with "abc" first puts up the placeholder row and starts
// the timer; 333 ms later the texts are equal and the rows are built. Typing "abcd" in between
// starts the wait again. With an unchanged text, such as a change of mode alone or a rebuild of
// the tree, the build runs at once.
void folderViewControl::updateList() {
    catchAll("folderViewControl.updateList", [this] {
        QTreeWidget* target = visibleList();
        if (searchText != lastSearchText) {
            // The search runs once its text has rested for a moment.
            target->clear();
            new QTreeWidgetItem(target, {QStringLiteral("Searching: ") + searchText});
            lastSearchText = searchText;
            delayFind_->start();
            return;
        }
        // A direct build makes a waiting one needless, so that is cancelled.
        delayFind_->stop();
        // Without library data the rows are built from the snapshot as it last stood.
        if (zuDbMod::hasZuData()) snapshot_.refresh(zuDbMod::zuData());
        target->clear();
        // The rows an interrupted reopening had counted are gone, so the next sweep has to begin
        // at the top.
        start_ = 0;
        addRows(nullptr, target,
                snapshot_.topLevel(searchText, folderview::modeOf(searchMode), expandedPaths));
        updateFooterStats();
        scrollbarRefresh_->start();
    });
}

// Adds the nodes under `parent`, or at the top level of `target` when `parent` is null; the unused
// one may be null. Only file rows get a record, and recordOf and the footer's count tell files
// from folders by that.
void folderViewControl::addRows(QTreeWidgetItem* parent, QTreeWidget* target,
                                const std::vector<folderview::Node>& nodes) {
    bool marked = false;
    bool files = false;
    for (const folderview::Node& node : nodes) {
        auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(target);
        row->setText(0, node.caption);
        row->setData(0, kPathRole, node.path);
        if (node.isFile()) {
            files = true;
            row->setData(0, kRecordRole, node.record);
        } else {
            // A folder's children are not loaded yet, and by default Qt shows no opening arrow on
            // a childless row.
            row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            if (node.open) {
                row->setData(0, kOpenRole, QStringLiteral("*"));
                marked = true;
            }
        }
    }
    // Opening is left to the timer, so the rows of this call are all in place before any of them
    // expands.
    if (marked) checkExpand_->start();
    if (files) checkMissing_->start();
}

void folderViewControl::expandRow(QTreeWidgetItem* row, bool filtered) {
    const QString prefix = row->data(0, kPathRole).toString();
    if (!filtered) expandedPaths.insert(prefix, true);
    // Keeps a row that already holds its children from getting them twice. collapseRow clears the
    // flag when it deletes them.
    if (row->data(0, kLoadedRole).toBool()) return;
    // Set before the children are read, because the `served` callback runs the host's main loop
    // and the row could be expanded again meanwhile.
    row->setData(0, kLoadedRole, true);
    const auto served = [] { host().mainloop(); };
    addRows(row, nullptr,
            filtered ? snapshot_.filteredChildren(prefix, searchText,
                                                  folderview::modeOf(searchMode), served)
                     : snapshot_.children(prefix, expandedPaths, served));
    // The folder proved empty, so its arrow goes; until now it was forced on.
    if (row->childCount() == 0)
        row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    scrollbarRefresh_->start();
}

// A closed folder forgets its rows; opening it again reads the snapshot afresh.
void folderViewControl::collapseRow(QTreeWidgetItem* row, bool filtered) {
    // Only this folder's entry changes. The entries of folders below it keep their state and are
    // handed to the snapshot when this one is opened again.
    if (!filtered) expandedPaths.insert(row->data(0, kPathRole).toString(), false);
    qDeleteAll(row->takeChildren());
    row->setData(0, kLoadedRole, false);
    // Forces the arrow back on, since the row has no children now and could not be opened again
    // without it.
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    updateFooterStats();
    scrollbarRefresh_->start();
}

// Walks the open part of the tree from top to bottom with a stack instead of recursion. Children
// are pushed last to first so that the first is popped first: an open A with a1 and a2, followed
// by B, gives A, a1, a2, B. Rows scrolled out of view are included.
std::vector<QTreeWidgetItem*> folderViewControl::visibleRows(QTreeWidget* target) const {
    std::vector<QTreeWidgetItem*> rows;
    std::vector<QTreeWidgetItem*> pending;
    for (int i = target->topLevelItemCount() - 1; i >= 0; --i)
        pending.push_back(target->topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* row = pending.back();
        pending.pop_back();
        rows.push_back(row);
        if (row->isExpanded())
            for (int i = row->childCount() - 1; i >= 0; --i) pending.push_back(row->child(i));
    }
    return rows;
}

bool folderViewControl::expandPending() const { return checkExpand_->isActive(); }

// Opens marked rows from index start_ on. When the allowance runs out it pauses, keeping the index
// of the first marked row not yet opened; when the end is reached it resets to 0.
void folderViewControl::CheckExpand_Action() {
    QTreeWidget* target = visibleList();
    std::vector<QTreeWidgetItem*> rows = visibleRows(target);
    int allowance = kOpeningsPerFiring;
    for (std::size_t r = static_cast<std::size_t>(start_); r < rows.size(); ++r) {
        QTreeWidgetItem* row = rows[r];
        if (row->data(0, kOpenRole).toString() != QLatin1String("*")) continue;
        // The 667th marked row ends the run. Its mark is left in place, so the next firing finds
        // it still to be opened.
        if (--allowance < 0) {
            // Paused: the bar takes the rows opened so far, the footer follows at most every
            // three seconds, and the sweep goes on from here at the next firing while the
            // pane shows.
            auto* shown = static_cast<folderview::FolderList*>(target);
            shown->FloatScrollRefresh();
            // At least 666 rows lie before a pause, so start_ is 0 only at the first pause of a
            // sweep. The bar and the missing-file lookup are started just that once.
            if (start_ == 0) {
                shown->FloatScroll->ShowMe();
                checkMissing_->start();
            }
            const std::int64_t now = platform::ticks();
            // lastTicks_ is the time of the last recount here plus 180. After one at 1000 it is
            // 1180, and the next comes from 1181 on. The second test catches a clock that has gone
            // back below 1000, which would otherwise hold up the count for long.
            if (now > lastTicks_ || lastTicks_ - 180 > now) {
                lastTicks_ = now + 180;
                updateFooterStats();
            }
            if (isVisible()) {
                start_ = static_cast<int>(r);
                checkExpand_->start();
            } else {
                start_ = 0;
            }
            // expandRow started this timer for the rows just opened, but the bar has already been
            // refreshed above.
            scrollbarRefresh_->stop();
            return;
        }
        // The mark is taken off first, so a folder is reopened once and stays closed if it is
        // closed later.
        row->setData(0, kOpenRole, QVariant());
        // Emits itemExpanded, whose handler runs expandRow before this call returns; the children
        // are therefore there to be collected below.
        row->setExpanded(true);
        // The children just added come next, so a remembered folder opens before the rows
        // after it.
        std::vector<QTreeWidgetItem*> children;
        for (int i = 0; i < row->childCount(); ++i) children.push_back(row->child(i));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r) + 1, children.begin(),
                    children.end());
    }
    start_ = 0;
    // addRows started this timer again for marked children, but this same sweep has opened them
    // too.
    checkExpand_->stop();
    scrollbarRefresh_->start();
    checkMissing_->start();
    updateFooterStats();
}

void folderViewControl::Find(const QString& text, const QString& mode) {
    searchText = text;
    searchMode = mode;
    if (!text.isEmpty()) {
        updateList();
        // isHidden reads the list's own state. isVisible would also be false whenever the pane
        // itself is not showing.
        if (listFiltered_->isHidden()) {
            list_->hide();
            list_->FloatScroll->HideMe();
            listFiltered_->setFont(list_->font());
            listFiltered_->setGeometry(list_->geometry());
            listFiltered_->show();
        }
        listFiltered_->FloatScroll->MoveUpdate(*listFiltered_);
        listFiltered_->FloatScrollRefresh();
        listFiltered_->FloatScroll->ShowMe();
        return;
    }
    // Lets the same text, searched again later, go through the placeholder and the wait once more.
    // The tree kept its rows during the search, so it is shown without a rebuild.
    lastSearchText.clear();
    listFiltered_->FloatScroll->HideMe();
    listFiltered_->hide();
    list_->show();
    list_->FloatScroll->ShowMe();
    updateFooterStats();
}

void folderViewControl::updateFooterStats() {
    int folders = 0, files = 0;
    for (const QTreeWidgetItem* row : visibleRows(visibleList())) {
        if (row->data(0, kRecordRole).toString().isEmpty())
            ++folders;
        else
            ++files;
    }
    footer_->caption = folderview::footerCaption(folders, files);
    // The caption is kept up to date even while the pane is hidden; only the repaint is spared.
    if (isVisible()) footer_->update();
}

void folderViewControl::selectionChanged(QTreeWidget* from) {
    const QList<QTreeWidgetItem*> selected = from->selectedItems();
    removeEnableOK = !selected.isEmpty();
    // The host learns of the first selected row alone, and gets 0 both for no selection and for a
    // folder.
    host().setCurrentSelectedRecord(selected.isEmpty() ? 0 : recordOf(selected.first()));
}

bool folderViewControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == list_ || watched == listFiltered_)) {
        catchAll(watched == list_ ? "folderViewControl.list.GotFocus"
                                  : "folderViewControl.listFiltered.GotFocus",
                 [] { host().clearSelectionList(); });
    }
    // The event is only observed, so the list still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

// After a burst of builds, expansions or collapses: the visible list's floating bar takes
// its new range and shows, and the footer counts the rows again.
void folderViewControl::ScrollbarRefreshTimer_Action() {
    folderview::FolderList* shown = listFiltered_->isVisible() ? listFiltered_ : list_;
    shown->FloatScrollRefresh();
    shown->FloatScroll->ShowMe();
    updateFooterStats();
}
