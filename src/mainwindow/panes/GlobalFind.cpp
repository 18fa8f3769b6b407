#include "mainwindow/panes/GlobalFind.h"

#include "core/CatchAll.h"
#include "core/TR.h"

namespace {
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
const QString kLibrary = QStringLiteral("library");
}  // namespace

void GlobalFind::findGlobal(const QString& text, bool reuse) {
    catchAll("form1.findGlobal", [&] {
        if (!reuse) lastSearch_ = text;
        find(reuse ? lastSearch_ : text);
    });
}

void GlobalFind::find(const QString& text) {
    if (f_.lastSearchView.isEmpty()) f_.lastSearchView = f_.currentView;
    host_.stopJumpSearch();
    if (host_.requestsLit()) host_.setRequestsLit(false);
    if (text.isEmpty()) {
        endSearch();
    } else {
        search(text);
    }
}

void GlobalFind::search(const QString& text) {
    if (host_.paneViewName() != TR::TRSearch()) {
        // A new search: remember the view to come back to, then show the plain library
        // view (never the category browser) without refilling it.
        f_.lastSearchView = f_.currentView;
        host_.swapLeftDisplay(kLibrary, false, true);
        host_.setPaneViewName(TR::TRSearch());
        host_.emptyLibraryList(true);
    }
    host_.fillWithMatches(text);
    host_.setPaneCategoryName(QString());
    host_.showResults();
}

void GlobalFind::endSearch() {
    const bool orderRestored = !f_.sortReturnAfterMatchBPM.isEmpty();
    if (orderRestored) f_.sortLib = f_.sortReturnAfterMatchBPM;
    f_.sortReturnAfterMatchBPM.clear();
    // The playlist's rows show the key of the library's order: a deck's tempo search sorted
    // by BPM, and its end takes the rows back to the order's own key.
    if (orderRestored) host_.redrawPlaylist();

    const QString back = f_.lastSearchView;
    const bool toLibrary = back.isEmpty() || same(back, kLibrary);
    if (!toLibrary) {
        // The switch records the view it shows. Asked for within the switch's guard time of
        // the search's own switch to the library, it shows nothing new: the library stays,
        // refilled, and stays recorded as the view shown.
        host_.swapLeftDisplay(back, true, false);
        if (!same(f_.currentView, back)) {
            host_.emptyLibraryList(false);
            host_.displaysongs(true);
            return;
        }
        if (same(back, QStringLiteral("playlists"))) host_.displayLoadedPreview();
    } else {
        host_.emptyLibraryList(false);
        host_.displaysongs(true);
    }
    f_.currentView = back;
}

bool GlobalFind::fileFind() {
    return catchAll("form1.FileFind", [&] {
        host_.clearAndFocusSearchField();
        const QString& v = f_.currentView;
        if (same(v, kLibrary) || same(v, QStringLiteral("category")) ||
            same(v, QStringLiteral("playlists")))
            return true;
        host_.swapLeftDisplay(QStringLiteral("Library"), true, false);
        host_.openSearchFieldWide();
        return true;
    });
}
