#pragma once
// The main window as the library tools and the print windows reach it
// (Seam<LibraryToolsHost>), installed for as long as the window lives: the window itself, its
// left pane's track list, its main loop, the redraw of both panes' lists and the now-playing
// text, the library list's text size, the application's secondary-modal flag, and the left
// pane's "Duplicates" view.
#include "tools/LibraryToolsHost.h"

class form1;

class FormLibraryToolsHost final : public LibraryToolsHost {
  public:
    explicit FormLibraryToolsHost(form1& window);
    ~FormLibraryToolsHost() override;

    QWidget* window() override;
    ZuListModel* leftPaneList() override;
    ZuListRows* leftList() override;
    void mainloop() override;
    void redrawTrackLists() override;
    int libraryListFontSize() override;
    void setSecondaryModalVisible(bool on) override;
    void showDuplicatesView() override;

  private:
    form1& window_;
};
