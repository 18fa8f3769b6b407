#pragma once
// The small pane the report window shows in a popover for a warning about protected tracks:
// the message, "Learn More..." (the product's page about protected tracks, in the default
// browser), "OK", and on request "Don’t Show", which turns the warning off for good
// (setting 3378 "true"). Each button ends by closing the popover. Main thread only.
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class DRMWarningContainer final : public QWidget {
  public:
    explicit DRMWarningContainer(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* dontshow;
    QPushButton* Learn;
    QPushButton* OKButt;

    // CloseMe: what closes the popover that holds the pane (report1.showPopover("", false)).
    std::function<void()> closeMe;
    // How a page is opened (the default browser; tests record it).
    static void setUrlOpenerForTesting(std::function<void(const QUrl&)> opener);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();
    void Learn_Action();
    void OKButt_Action();
    void dontshow_Action();
    void CloseMe();
};
