#pragma once
// The frame both print windows are built on: "Include Fields:" over a grid of 27 check boxes
// (three columns of nine), a separator, the note on the seven-field limit, and Cancel, Page
// Setup and Continue (the default button). Continue prints through the window's printList
// and hides the window unless the operator cancelled the print dialog; Escape and Ctrl+.
// cancel. The page setup confirmed here is kept, as text, for this window and for the run.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;

class PrintFrame : public QDialog {
  public:
    static constexpr int kBoxes = 27;

    explicit PrintFrame(QWidget* parent = nullptr);
    ~PrintFrame() override;

    QString titleOfPrint;
    QString titleOfPrintSub;
    // The confirmed page setup as text; empty until Page Setup was confirmed once.
    QString printersettings;

    // Prints; true when the operator cancelled the print dialog (the window stays open).
    virtual bool printList() = 0;

    void Continue_Action();
    void Cancel_Action();
    void PageSetup_Action();

    QCheckBox* box(int index) const { return boxes_[std::size_t(index)]; }
    QLabel* printDetails() const { return printDetails_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* pageSetupButton() const { return pageSetup_; }

    // The system print dialog over this window; false when cancelled. Tests print to a file.
    std::function<bool(QPrinter& printer, QWidget* over)> askPrinter;
    // The system page setup dialog; false when cancelled.
    std::function<bool(QPrinter& printer, QWidget* over)> askPageSetup;

    // Runs askPrinter with the application's secondary-modal flag set while it is up.
    bool askForPrinter(QPrinter& printer);

    // A printer for one print: the printer's defaults with the kept page setup on them.
    std::unique_ptr<QPrinter> preparedPrinter() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab follows `order`.
    void setKeyboardOrder(const std::vector<QWidget*>& order);

  private:
    // The fade out (at once: the window is an alert panel), then hidden, ending the modal run.
    void fadeOut();
    std::array<QCheckBox*, kBoxes> boxes_{};
    QLabel* printDetails_ = nullptr;
    QPushButton *cancel_ = nullptr, *pageSetup_ = nullptr, *continue_ = nullptr;
    std::unique_ptr<QPrinter> pageSetupPrinter_;
};

// The page setup kept as text (printer name, page size, orientation, margins) and back.
namespace printsetup {
QString toText(const QPrinter& printer);
void apply(const QString& text, QPrinter& printer);
}  // namespace printsetup
