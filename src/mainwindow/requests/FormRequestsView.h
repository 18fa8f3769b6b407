#pragma once
// The requests view over the main window's left pane and Requests button; the window's
// playlist commands hold one for the window's life.
#include <memory>

class form1;
class RequestsView;
class RequestsViewPorts;

class FormRequestsView {
  public:
    explicit FormRequestsView(form1& window);
    ~FormRequestsView();
    void requests_click();
    void showRequests();

  private:
    std::unique_ptr<RequestsViewPorts> ports_;
    std::unique_ptr<RequestsView> view_;
};
