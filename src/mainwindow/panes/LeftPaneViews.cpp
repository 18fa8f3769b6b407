#include "mainwindow/panes/LeftPaneViews.h"

#include "core/CatchAll.h"

namespace {
const QString kLibrary = QStringLiteral("library");
const QString kCategory = QStringLiteral("category");
const QString kPlaylists = QStringLiteral("playlists");
const QString kFolders = QStringLiteral("folders");
const QString kRequests = QStringLiteral("requests");

// View names match whatever their letter case.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool oneOf(const QString& v, const QString& a, const QString& b) {
    return same(v, a) || same(v, b);
}
}  // namespace

void LeftPaneViews::swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) {
    // The view keeps the caller's letter case; every test of it ignores the case.
    catchAll("form1.swapLeftDisplay", [&] { swap(view, refresh, libraryOnly); });
}

bool LeftPaneViews::endGlobalSearchFirst(QString& v) {
    const QString& current = f_.currentView;
    const bool sideView = (same(v, kCategory) && !same(current, kCategory)) ||
                          (same(v, kPlaylists) && !same(current, kPlaylists)) || same(v, kRequests);
    if (!host_.globalSearchShowing() || !sideView) return false;
    if (same(v, kRequests)) v = kLibrary;
    host_.takeFocusFromControls();
    f_.lastSearchView = v;
    // The emptied field ends the search, which switches to lastSearchView itself. The field
    // then collapses and hands the keys to the library list; the side view just entered takes
    // them back, so that the letters typed next choose a category or a playlist.
    host_.emptySearchField();
    if (same(f_.currentView, kPlaylists)) host_.focusList(LeftPaneList::SavedPlaylists);
    if (same(f_.currentView, kCategory) && !host_.searchFieldFocused())
        host_.focusList(LeftPaneList::Category);
    return same(f_.currentView, f_.lastSearchView);
}

void LeftPaneViews::swap(QString v, bool refresh, bool libraryOnly) {
    if (endGlobalSearchFirst(v)) return;
    if (same(v, kRequests)) v = kLibrary;

    // The stamp is taken before the checks below, so a refused or empty request also holds
    // off the next switch of either pane.
    const std::int64_t now = host_.ticks();
    if (now - f_.swappingDisplay < kGuardTicks) return;
    f_.swappingDisplay = now;

    host_.hideScrollBars();
    if (same(v, kFolders) && !host_.adminGate()) return;

    if (previousView_.isEmpty()) previousView_ = kLibrary;
    if (f_.currentView.isEmpty()) f_.currentView = kLibrary;
    const QString current = f_.currentView;

    if (v.isEmpty() && same(current, previousView_)) return;
    if (same(v, kCategory) && same(current, kCategory)) {
        v = kLibrary;  // the Category button closes the browser it opened
        catBrowserStatus_ = false;
    }
    if (same(v, kCategory) && same(current, kLibrary)) catBrowserStatus_ = true;
    if (same(current, v)) return;
    if (same(v, kLibrary) && catBrowserStatus_ && !libraryOnly) {
        v = kCategory;
        if (same(current, v)) return;
    }

    curve_ = slideEasing(oneOf(kFolders, v, current) ? SlideCurve::Folders
                         : same(v, kLibrary)         ? SlideCurve::TowardLibrary
                                                     : SlideCurve::Default);
    geometry_ = leftPaneGeometry(host_.windowWidth(), host_.paneCanvas());

    leave(current, v);
    const QString target = v.isEmpty() ? previousView_ : v;
    enter(target, current, refresh);

    previousView_ = current;
    f_.currentView = target;
}

void LeftPaneViews::retireLibraryList() {
    host_.clearSelectionHolder();
    host_.unfocusLibraryList();
    host_.setArrowButtons(false, false);
    host_.setListEnabled(LeftPaneList::Library, false);
}

void LeftPaneViews::collapse(LeftPanel panel) {
    QRect folded = host_.panelRect(panel);
    folded.setWidth(1);
    host_.slidePanel(panel, folded, curve_);
}

void LeftPaneViews::leave(const QString& current, const QString& v) {
    if (same(current, kLibrary)) {
        if (!oneOf(v, kCategory, kPlaylists)) retireLibraryList();
    } else if (same(current, kCategory)) {
        host_.setButtonLit(PaneButton::Category, false);
        if (oneOf(v, kLibrary, kPlaylists)) {
            collapse(LeftPanel::CategoryBrowser);
        } else {
            retireLibraryList();
            host_.setListEnabled(LeftPaneList::Category, false);
        }
    } else if (same(current, kPlaylists)) {
        host_.setButtonLit(PaneButton::OpenPlaylist, false);
        host_.setPanelEnabled(LeftPanel::OpenPlaylists, false);
        host_.setButtonLit(PaneButton::Category, false);
        if (oneOf(v, kLibrary, kCategory)) {
            collapse(LeftPanel::OpenPlaylists);
        } else {
            retireLibraryList();
            host_.setListEnabled(LeftPaneList::Category, false);
        }
    } else if (same(current, kFolders)) {
        host_.setPanelEnabled(LeftPanel::FolderView, false);
        collapse(LeftPanel::FolderView);
    }
}

void LeftPaneViews::enter(const QString& target, const QString& current, bool refresh) {
    const LeftPaneGeometry& g = geometry_;
    // A side panel with the library beside it: both at their places at once when coming
    // from a view without the library pane, else the side panel grows from one point.
    const auto enterBeside = [&](LeftPanel side, const QString& otherSideView) {
        if (!oneOf(current, kLibrary, otherSideView)) {
            host_.placePanel(side, g.sidePanel);
            host_.placePanel(LeftPanel::Library, g.libraryBeside);
        } else {
            host_.placePanel(side, g.sideCollapsed);
        }
        host_.slidePanel(side, g.sidePanel, curve_);
        host_.slidePanel(LeftPanel::Library, g.libraryBeside, curve_);
    };

    if (same(target, kLibrary)) {
        host_.setArrowButtons(host_.addAllAllowed(), true);
        host_.setListEnabled(LeftPaneList::Library, true);
        host_.setLibraryPreview(false);
        if (!oneOf(current, kCategory, kPlaylists))
            host_.placePanel(LeftPanel::Library, g.libraryAlone);
        host_.slidePanel(LeftPanel::Library, g.libraryAlone, curve_);
        if (refresh) host_.displaysongs(true);
    } else if (same(target, kCategory)) {
        host_.setButtonLit(PaneButton::Requests, false);
        host_.setArrowButtons(host_.addAllAllowed(), true);
        host_.setListEnabled(LeftPaneList::Library, true);
        host_.setLibraryPreview(false);
        host_.setListEnabled(LeftPaneList::Category, true);
        host_.setButtonLit(PaneButton::Category, true);
        enterBeside(LeftPanel::CategoryBrowser, kPlaylists);
        host_.rebuildCategoryBrowser();
        if (!host_.searchFieldFocused()) host_.focusList(LeftPaneList::Category);
        if (refresh) host_.displaysongs(true);
    } else if (same(target, kPlaylists)) {
        host_.setListEnabled(LeftPaneList::Library, true);
        host_.setLibraryPreview(true);
        host_.setButtonLit(PaneButton::Requests, false);
        host_.setButtonLit(PaneButton::OpenPlaylist, true);
        // The saved playlists take the keys, also from the search field, once their pane is
        // enabled again (a disabled pane's list takes no focus).
        host_.showKelvaraPlaylists(false);
        host_.setPanelEnabled(LeftPanel::OpenPlaylists, true);
        host_.focusList(LeftPaneList::SavedPlaylists);
        enterBeside(LeftPanel::OpenPlaylists, kCategory);
        if (refresh) host_.displayLoadedPreview();
    } else if (same(target, kFolders)) {
        host_.clearSelectionHolder();
        host_.setButtonLit(PaneButton::Requests, false);
        host_.setPanelEnabled(LeftPanel::FolderView, true);
        host_.placePanel(LeftPanel::FolderView, g.sideCollapsed);
        host_.slidePanel(LeftPanel::FolderView, g.libraryAlone, curve_);  // covers the library
        host_.rebuildFolderView();
        host_.focusList(LeftPaneList::Folder);
    }
}
