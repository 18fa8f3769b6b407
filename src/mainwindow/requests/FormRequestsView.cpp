/*
 * Connects RequestsView to the real main window through the RequestsViewPorts interface. A click
 * enters at form1::requests_click and goes through FormRequestsView to the view, which is given
 * the ports to reach the button, the left pane and the requests list. The ports hold nothing but
 * the window reference and look each control up again on every call.
 */
#include "mainwindow/requests/FormRequestsView.h"

#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/requests/RequestsView.h"

namespace {

class FormRequestsViewPorts final : public RequestsViewPorts {
  public:
    explicit FormRequestsViewPorts(form1& window) : w_(window) {}

    // A missing button reads as off, and setButtonOn then does nothing.
    bool buttonOn() override { return w_.Requests2() && w_.Requests2()->value(); }
    void setButtonOn(bool on) override {
        if (w_.Requests2()) w_.Requests2()->setValue(on);
    }
    QString currentView() override { return w_.currentView; }
    void swapLeftDisplay(const QString& view, bool refresh, bool keepLibrary) override {
        if (FormLibraryPanes* panes = FormLibraryPanes::of(w_))
            panes->views().swapLeftDisplay(view, refresh, keepLibrary);
    }
    void focusWindow() override { w_.setFocus(Qt::OtherFocusReason); }
    // Replaces the pane's rows with the given records in their order, after setting the view name,
    // category and sort order. Without a library pane nothing changes.
    void showRows(const std::vector<Index>& records) override {
        cPlaylistControl* pane = w_.cLibrary();
        if (!pane) return;
        pane->setViewName(TR::TRRequests());
        ZuList& list = *pane->list();
        list.allowDupSelection = false;
        pane->setCategoryName(QString());
        pane->SortOrder(TR::TRempty());
        list.deleteAllRows(true);
        for (const Index record : records) list.addRow(record, false);
        list.ScrollPosition = 0;
        list.listIndex(false, 1);
        if (list.FloatScroll) list.FloatScroll->ShowMe();
    }
    const std::vector<Index>& requests() override { return w_.requests(); }
    void refillPane() override {
        // The old rows go first, then displaysongs is called, which happens even when there is no
        // pane to clear.
        if (w_.cLibrary()) w_.cLibrary()->list()->deleteAllRows(true);
        w_.displaysongs(true);
    }

  private:
    // Not owned: the window has to outlive this object.
    form1& w_;
};

}  // namespace

// The view is built on a reference to the ports, so ports_ has to be declared before view_;
// members are destroyed in reverse order, and the view goes first.
FormRequestsView::FormRequestsView(form1& window)
    : ports_(std::make_unique<FormRequestsViewPorts>(window)),
      view_(std::make_unique<RequestsView>(*ports_)) {}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those types.
FormRequestsView::~FormRequestsView() = default;

void FormRequestsView::requests_click() { view_->requests_click(); }
void FormRequestsView::showRequests() { view_->showRequests(); }

void form1::requests_click() {
    catchAll("form1.requests_click", [this] {
        // A click while the window has no playlist commands is ignored.
        if (playlistCommands_) playlistCommands_->requestsView.requests_click();
    });
}
