// The pane's filter and its caption bar's handlers: the search modes, the sort menus of the
// caption, and Find, which shows the matching pending rows of list in listFiltered.
#include <QCursor>
#include <QMenu>

#include "controls/PlaylistPaneHost.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/encodedecode_text.h"

namespace {

QString searchAllMode() { return TR::TRSearch() + QStringLiteral(" All"); }

}  // namespace

void cPlaylistControl::header_Open() {
    header_->setCloseButton(false);
    QString entries =
        QStringLiteral("Filter List,Titles,Artists,Albums,Years,Categories,BPMs,Notes");
    if (Seam<PlaylistPaneHost>::get().isLeftPane(this))
        entries = searchAllMode() + QStringLiteral(",-,") + entries;
    auto* menu = new QMenu(this);
    const QStringList texts = entries.split(QLatin1Char(','));
    for (const QString& text : texts) {
        if (text == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* entry = menu->addAction(text);
        entry->setCheckable(true);
        entry->setChecked(text == texts.first());
    }
    header_->search()->menu = menu;
}

bool cPlaylistControl::header_MouseDown(int, int) {
    if (header_->closeButton()) return false;
    if (header_->Caption().isEmpty()) return false;
    PlaylistPaneHost& host = Seam<PlaylistPaneHost>::get();
    // The pane whose caption was clicked last is the one Playlist > Sort By sorts, the
    // library pane included; its own pop-up is the library's Sort menu.
    host.setListToSort(this);
    const bool playlistMenu = list_->isPreview || list_->isPlaylist;
    return host.popUpSortMenu(this, playlistMenu, QCursor::pos());
}

void cPlaylistControl::header_NextFocus() {
    (listFilteredVisible() ? listFiltered_ : list_)->setFocus(Qt::TabFocusReason);
}

// The full list back in place of the filtered one; its bar shows for a moment, and the list
// reports its count again.
void cPlaylistControl::showList() {
    listFiltered_->FloatScroll->hide();
    listFiltered_->hide();
    list_->show();
    list_->FloatScroll->ShowMe();
    list_->setCueCount(0);
}

// The filtered list in place of the full one, dressed as it when it comes in; its bar shows
// for a moment after every filtering.
void cPlaylistControl::showFiltered() {
    if (!listFilteredVisible()) bringInFiltered();
    listFiltered_->FloatScroll->ShowMe();
}

void cPlaylistControl::bringInFiltered() {
    list_->hide();
    list_->FloatScroll->hide();
    listFiltered_->fontface = list_->fontface;
    listFiltered_->fontsize = list_->fontsize;
    listFiltered_->fontcolor = list_->fontcolor;
    listFiltered_->requestsColor = list_->requestsColor;
    listFiltered_->rowHeight = list_->rowHeight;
    listFiltered_->mode = list_->mode;
    listFiltered_->backColorHi = list_->backColorHi;
    listFiltered_->backColorLow = list_->backColorLow;
    listFiltered_->backColorSpacer = list_->backColorSpacer;
    listFiltered_->isPlaylist = false;
    listFiltered_->allowDupSelection = list_->allowDupSelection || list_->isPlaylist;
    listFiltered_->sortOrder = list_->sortOrder;
    listFiltered_->setGeometry(list_->geometry());
    listFiltered_->show();
    listFiltered_->FloatScroll->MoveUpdate(*listFiltered_);
}

void cPlaylistControl::Find(const QString& textIn, const QString& modeIn) {
    QString text = textIn, mode = modeIn;
    const bool refresh = mode == QLatin1String("refresh");
    int keptScroll = 0;
    if (refresh) {
        text = findText_;
        mode = findMode_;
        keptScroll = listFiltered_->ScrollPosition;
    } else {
        findText_ = text;
        findMode_ = mode;
    }
    if (!list_->isPlaylist && (text.isEmpty() || mode.isEmpty() ||
                               mode.compare(searchAllMode(), Qt::CaseInsensitive) == 0)) {
        if (listFilteredVisible()) showList();
        emit FindChange(text);
        return;
    }
    if (text.isEmpty()) {
        showList();
    } else {
        listFiltered_->deleteAllRows(true);
        sources_.assign(1, {});
        if (listFiltered_->listRecords.size() < list_->listRecords.size())
            listFiltered_->resizeRows(static_cast<PaneList::Index>(list_->listRecords.size()) - 1);
        const int field = PlaylistFilter::fieldForMode(mode);
        const QString needle = encodedecode::filterPunctuation(text, true);
        for (int row = list_->cueOffset + 1; row <= list_->listCount; ++row) {
            const PaneList::Index record = list_->rowRecord(row);
            if (!PlaylistFilter::rowMatches(*filterFields, needle, record, field)) continue;
            listFiltered_->addRow(record, false, {}, {}, false);
            const int added = listFiltered_->listCount;
            listFiltered_->rowMetaRaw[static_cast<size_t>(added)] = QString::number(row);
            if (list_->Selected(row)) listFiltered_->setSelected(added, true);
            sources_.push_back(PlaylistFilter::sourceOf(*list_, row));
        }
        listFiltered_->updateSelectionCount();
        listFiltered_->update();
        showFiltered();
    }
    if (refresh) listFiltered_->ScrollPosition = keptScroll;
}

int cPlaylistControl::sourceRowOf(int filteredRow) {
    if (filteredRow < 1 || static_cast<size_t>(filteredRow) >= sources_.size()) return 0;
    PlaylistFilter::SourceRef& source = sources_[static_cast<size_t>(filteredRow)];
    const int row = PlaylistFilter::resolve(*list_, source);
    if (row != source.row) {
        // Follow the row where it went, so the filtered row's meta keeps naming its source.
        source.row = row;
        listFiltered_->rowMetaRaw[static_cast<size_t>(filteredRow)] = QString::number(row);
    }
    return row;
}

void cPlaylistControl::refreshSourceRows() {
    if (!listFilteredVisible()) return;
    for (int row = 1; row <= listFiltered_->listCount; ++row) sourceRowOf(row);
}
