#pragma once
// The requests view of the left pane: one toggle (the Requests button, the File menu's Show
// Requests) shows the pending requests in the order they were made, and later goes back to
// the view shown before; a playlist loaded into the requests list shows them. A switch of the pane
// that the pane refuses (it came too soon after the last one) leaves the button as it was.
#include <QString>
#include <cstdint>
#include <vector>

class RequestsViewPorts {
  public:
    using Index = std::int64_t;
    virtual ~RequestsViewPorts() = default;

    // The Requests button's state: on exactly while the view is shown.
    virtual bool buttonOn() = 0;
    virtual void setButtonOn(bool on) = 0;
    // The left pane's view name ("library" while the requests show) and its switch.
    virtual QString currentView() = 0;
    virtual void swapLeftDisplay(const QString& view, bool refresh, bool keepLibrary) = 0;
    // The window takes the keyboard focus from the pane.
    virtual void focusWindow() = 0;
    // The pane set up for the requests (caption, no category, no sort) and its rows: the
    // requests in order, the first row selected, scrolled to the top.
    virtual void showRows(const std::vector<Index>& records) = 0;
    virtual const std::vector<Index>& requests() = 0;
    // The pane emptied and refilled from its view.
    virtual void refillPane() = 0;
};

class RequestsView {
  public:
    explicit RequestsView(RequestsViewPorts& ports) : p_(ports) {}
    // Switches the view on, or off again.
    void requests_click();
    // The requests as they are now: the view switched on, or refilled when it shows.
    void showRequests();

  private:
    RequestsViewPorts& p_;
    // The view shown when the requests were last switched on.
    QString lastView_;
};
