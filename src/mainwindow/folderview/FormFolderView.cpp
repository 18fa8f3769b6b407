/*
 * Bridges the folders pane and the main window: the pane's requests go through one stateless host
 * that looks up the live window on every call. Before the window exists and once it has closed,
 * requests therefore do nothing, and the yes/no query answers false.
 */
#include "mainwindow/folderview/FormFolderView.h"

#include <QPointer>

#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus/FormMainMenu.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "tools/folderview/FolderViewHost.h"
#include "tools/folderview/folderViewControl.h"

namespace formfolderview {

namespace {

class Host final : public FolderViewHost {
  public:
    void setCurrentSelectedRecord(std::int64_t record) override {
        if (form1* w = form1::live()) {
            // This member is a reference into paneSelection, so the write changes the selection
            // state shared by the panes; it comes before the refresh so that the buttons are
            // judged on the new record.
            w->currentSelectedRecord = record;
            buttonstates::refreshButtons(*w);
        }
    }
    void clearSelectionList() override {
        // Only the shared pointer is dropped; the list it named keeps its rows and their
        // selection.
        if (form1* w = form1::live()) w->multiSelectList = nullptr;
    }
    void mainloop() override {
        if (form1* w = form1::live()) w->mainloop();
    }
    void showLibrary() override {
        form1* w = form1::live();
        if (!w) return;
        if (FormLibraryPanes* panes = FormLibraryPanes::of(*w))
            panes->swapLeftDisplay(QStringLiteral("library"), true, false);
    }
    bool nodialogs() override {
        form1* w = form1::live();
        return w && w->nodialogs;
    }
    void showSelectedFile() override {
        if (form1* w = form1::live()) formmainmenu::showSelectedFile(*w);
    }
};

}  // namespace

folderViewControl* make(form1& window, QWidget& frame, const QRect& place) {
    // Static because the seam keeps only a pointer: the host must outlive this call, and repeated
    // calls install the same one.
    static Host host;
    Seam<FolderViewHost>::install(&host);
    auto* pane = new folderViewControl(&frame);
    // The place is relative to the frame, not to the window or the screen.
    pane->setGeometry(place);
    pane->setVisible(false);
    window.folderView = pane;
    return pane;
}

}  // namespace formfolderview
