#pragma once
// The main window as the library tools and the print windows reach it
// (Seam<LibraryToolsHost>), installed for as long as the window lives: its left pane's track
// list, its main loop, the redraw of both panes' lists and the now-playing text, and the
// library list's text size, and the application's secondary-modal flag.
#include "tools/LibraryToolsHost.h"

class form1;

class FormLibraryToolsHost final : public LibraryToolsHost {
  public:
    explicit FormLibraryToolsHost(form1& window);
    ~FormLibraryToolsHost() override;

    ZuListModel* leftPaneList() override;
    void mainloop() override;
    void redrawTrackLists() override;
    int libraryListFontSize() override;
    void setSecondaryModalVisible(bool on) override;

  private:
    form1& window_;
};
