/*
 * Lets the library tools reach the main window through a seam: its left list, its main loop and
 * the duplicates view. Each call looks up the live window anew, so the one host does not depend on
 * a particular window, and without one it does nothing or gives null.
 */
#include "mainwindow/libtools/FormLibraryTools.h"

#include "controls/ZuButton.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "tools/libtools/LibraryToolsHost.h"

namespace formlibrarytools {

namespace {

class Host final : public LibraryToolsHost {
  public:
    QWidget* window() override { return form1::live(); }
    ZuListRows* leftList() override {
        form1* w = form1::live();
        return w && w->cLibrary() ? w->cLibrary()->list() : nullptr;
    }
    void mainloop() override {
        if (form1* w = form1::live()) w->mainloop();
    }
    void showDuplicatesView() override {
        form1* w = form1::live();
        if (!w || !w->cLibrary()) return;
        if (w->Requests2() && w->Requests2()->value()) w->Requests2()->setValue(false);
        cPlaylistControl& pane = *w->cLibrary();
        pane.setCategoryName(QString());
        pane.setSortOrder(TR::TRempty());
        pane.setViewName(TR::TRDuplicates());
        pane.list()->allowDupSelection = false;
        if (w->currentView.compare(QLatin1String("library"), Qt::CaseInsensitive) != 0)
            if (FormLibraryPanes* panes = FormLibraryPanes::of(*w))
                panes->swapLeftDisplay(QStringLiteral("library"), false, true);
        // Emptied last, so that rows the swap to the library view may have brought in do not stay
        // among the duplicates.
        pane.list()->deleteAllRows(false);
    }
};

}  // namespace

void install(form1&) {
    // Static, because the seam keeps a pointer to it after this function returns.
    static Host host;
    Seam<LibraryToolsHost>::install(&host);
}

}  // namespace formlibrarytools
