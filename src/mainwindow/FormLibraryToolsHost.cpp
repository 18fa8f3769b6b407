/*
 * Answers the library tools and print windows by forwarding to the main window and its two
 * playlist panes. Panes and their lists are looked up again on each call and nothing is cached, so
 * a missing pane yields a null list or a default. The object publishes itself in the seam on
 * construction and withdraws on destruction, so the window must outlive it.
 */
#include "mainwindow/FormLibraryToolsHost.h"

#include "app/App.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"

FormLibraryToolsHost::FormLibraryToolsHost(form1& window) : window_(window) {
    Seam<LibraryToolsHost>::install(this);
}

FormLibraryToolsHost::~FormLibraryToolsHost() {
    // The seam is cleared only while it still points here; a host installed later by another
    // object stays in place.
    if (&Seam<LibraryToolsHost>::get() == this) Seam<LibraryToolsHost>::install(nullptr);
}

QWidget* FormLibraryToolsHost::window() { return &window_; }

ZuListRows* FormLibraryToolsHost::leftList() { return leftPaneList(); }

ZuListModel* FormLibraryToolsHost::leftPaneList() {
    cPlaylistControl* pane = window_.cLibrary();
    return pane ? pane->list() : nullptr;
}

void FormLibraryToolsHost::mainloop() { window_.mainloop(); }

void FormLibraryToolsHost::redrawTrackLists() {
    for (cPlaylistControl* pane : {window_.cLibrary(), window_.cPlaylist()})
        if (pane && pane->list()) pane->list()->Draw(nullptr);
    window_.displayCurrent();
}

int FormLibraryToolsHost::libraryListFontSize() {
    const ZuList* list = window_.cLibrary() ? window_.cLibrary()->list() : nullptr;
    // A size of zero or below counts as unset: 0 gives kStandardFontSize, 14 gives 14.
    return list && list->fontsize > 0 ? list->fontsize
                                      : LibraryToolsHostDefaults::kStandardFontSize;
}

// The main window's close handling leaves a print or page setup dialog up while it is set.
void FormLibraryToolsHost::setSecondaryModalVisible(bool on) {
    if (App* app = App::instance()) app->secondaryModalVisible = on;
}

void FormLibraryToolsHost::showDuplicatesView() {
    if (!window_.cLibrary()) return;
    if (window_.Requests2() && window_.Requests2()->value()) window_.Requests2()->setValue(false);
    cPlaylistControl& pane = *window_.cLibrary();
    pane.setCategoryName(QString());
    pane.setSortOrder(TR::TRempty());
    pane.setViewName(TR::TRDuplicates());
    pane.list()->allowDupSelection = false;
    // The view name is compared without regard to case, and the display is swapped only when
    // another view is showing.
    if (window_.currentView.compare(QLatin1String("library"), Qt::CaseInsensitive) != 0)
        if (FormLibraryPanes* panes = FormLibraryPanes::of(window_))
            panes->swapLeftDisplay(QStringLiteral("library"), false, true);
    // Emptied last, after any swap, so the view starts without rows.
    pane.list()->deleteAllRows(false);
}
