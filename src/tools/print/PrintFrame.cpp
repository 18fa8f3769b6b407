/*
 * Builds the shared print window and carries its page setup from one print to the next. Continue
 * calls the derived window's printList and fades the window out unless that reports a cancelled
 * print dialog. Page Setup works on a printer object kept by the window and saves the confirmed
 * result as text in printersettings, which preparedPrinter applies to a new printer for each
 * print. Both system dialogs are reached through replaceable functions and run under the
 * secondary-modal flag.
 */
#include "tools/print/PrintFrame.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/WindowEffects.h"

namespace printsetup {

// Seven tab-separated fields in the order apply reads them, with the enum values as numbers and
// the margins in points. A landscape page with half-inch margins ends in 1, 36, 36, 36, 36.
QString toText(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    return QStringList{printer.printerName(),
                       QString::number(int(layout.pageSize().id())),
                       QString::number(int(layout.orientation())),
                       QString::number(m.left()),
                       QString::number(m.top()),
                       QString::number(m.right()),
                       QString::number(m.bottom())}
        .join(QLatin1Char('\t'));
}

// Text that does not split into exactly seven fields, the empty text included, leaves the printer
// untouched. The printer is chosen first so that the page values are set on the one they belong
// to; an empty name keeps the current printer.
void apply(const QString& text, QPrinter& printer) {
    const QStringList f = text.split(QLatin1Char('\t'));
    if (f.size() != 7) return;
    if (!f[0].isEmpty()) printer.setPrinterName(f[0]);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(f[1].toInt())));
    printer.setPageOrientation(QPageLayout::Orientation(f[2].toInt()));
    // Margins go last because a page layout checks them against the size and orientation it has at
    // that moment.
    printer.setPageMargins(
        QMarginsF(f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble()),
        QPageLayout::Point);
}

}  // namespace printsetup

namespace {

// The flag is set while a system dialog is up, and cleared however it ends.
struct SecondaryModal {
    SecondaryModal() { Seam<LibraryToolsHost>::get().setSecondaryModalVisible(true); }
    ~SecondaryModal() { Seam<LibraryToolsHost>::get().setSecondaryModalVisible(false); }
};

// The choices made in the dialog are written into the printer passed in, so the caller prints with
// that same object.
bool showPrintDialog(QPrinter& printer, QWidget* over) {
    QPrintDialog dialog(&printer, over);
    return dialog.exec() == QDialog::Accepted;
}

bool showPageSetupDialog(QPrinter& printer, QWidget* over) {
    QPageSetupDialog dialog(&printer, over);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

PrintFrame::PrintFrame(QWidget* parent)
    : QDialog(parent), askPrinter(showPrintDialog), askPageSetup(showPageSetupDialog) {
    setWindowTitle(TR::TRPrintSettings());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(516, 357);
    // Shown and hidden at once, as an alert panel is, by every fade.
    encodedecode::markAlertPanel(this);
    auto* rows = new QVBoxLayout(this);
    auto* heading = new QLabel(TR::TRIncludeFields_col(), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    rows->addWidget(heading);
    // Three columns of nine boxes, 150 wide, their rows 24 apart.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    // The index runs down each column before moving right: box 10 lands in row 1 of column 1. The
    // dots are a placeholder that the derived window replaces with a field name.
    for (int i = 0; i < kBoxes; ++i) {
        boxes_[std::size_t(i)] = new QCheckBox(QStringLiteral("..."), this);
        boxes_[std::size_t(i)]->setFixedSize(150, 20);
        grid->addWidget(boxes_[std::size_t(i)], i % 9, i / 9);
    }
    rows->addLayout(grid);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    rows->addWidget(separator);
    printDetails_ = new QLabel(TR::TRAMaximumOfSevenSelectedFieldsWillBePrinted_(), this);
    QFont smallBold = bold;
    smallBold.setPointSizeF(bold.pointSizeF() * 0.85);
    printDetails_->setFont(smallBold);
    printDetails_->setWordWrap(true);
    rows->addWidget(printDetails_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(TR::TRCancel(), this);
    pageSetup_ = new QPushButton(TR::TRPageSetup(), this);
    continue_ = new QPushButton(TR::TRContinue(), this);
    // Push buttons in a dialog are auto-default, so one that has the focus would take Return.
    // Switching that off leaves Return to Continue. The order of this list is also the order from
    // left to right.
    for (QPushButton* b : {cancel_, pageSetup_, continue_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    continue_->setDefault(true);
    rows->addLayout(buttons);
    connect(continue_, &QPushButton::clicked, this,
            [this] { catchAll("PrintFrame.Continue", [this] { Continue_Action(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("PrintFrame.Cancel", [this] { Cancel_Action(); }); });
    connect(pageSetup_, &QPushButton::clicked, this,
            [this] { catchAll("PrintFrame.PageSetup", [this] { PageSetup_Action(); }); });
}

PrintFrame::~PrintFrame() = default;

// Each call places the second widget after the first, so the pairs must be linked from front to
// back. A list of none or one changes nothing.
void PrintFrame::setKeyboardOrder(const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The result reads the other way round from a success flag: true means cancelled and keeps the
// window open for another try.
void PrintFrame::Continue_Action() {
    if (!printList()) fadeOut();
}

void PrintFrame::Cancel_Action() { fadeOut(); }

// Hiding is what makes exec() return to the code that opened the window.
void PrintFrame::fadeOut() {
    encodedecode::fadeMe(this, true, -1);
    hide();
}

// A close request does not pass through fadeOut, so the fade is run here before the base class
// ends the dialog.
void PrintFrame::closeEvent(QCloseEvent* event) {
    catchAll("PrintFrame.Close", [this] { encodedecode::fadeMe(this, true, -1); });
    QDialog::closeEvent(event);
}

// The saved text is applied again on every call, so a value put into printersettings from outside
// is what the dialog shows. A cancelled dialog leaves that text as it was.
void PrintFrame::PageSetup_Action() {
    if (!pageSetupPrinter_) pageSetupPrinter_ = std::make_unique<QPrinter>();
    if (!printersettings.isEmpty()) printsetup::apply(printersettings, *pageSetupPrinter_);
    bool confirmed = false;
    {
        // The inner block clears the flag as soon as the dialog is gone, before the result is
        // turned into text.
        SecondaryModal modal;
        confirmed = askPageSetup && askPageSetup(*pageSetupPrinter_, this);
    }
    if (confirmed) printersettings = printsetup::toText(*pageSetupPrinter_);
}

// With no function installed this reports false, which callers treat as cancelled.
bool PrintFrame::askForPrinter(QPrinter& printer) {
    SecondaryModal modal;
    return askPrinter && askPrinter(printer, this);
}

// Choices made in the print dialog stay with this one printer and are not written back to
// printersettings, so the next print starts from the confirmed page setup again.
std::unique_ptr<QPrinter> PrintFrame::preparedPrinter() const {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printersettings.isEmpty()) printsetup::apply(printersettings, *printer);
    return printer;
}

// Both keys click the Cancel button and so take the same path as the mouse. Left to QDialog,
// Escape would close the window without the fade. On macOS Qt reports the Command key as
// ControlModifier.
void PrintFrame::keyPressEvent(QKeyEvent* event) {
    catchAll("PrintFrame.KeyDown", [this, event] {
        const bool commandPeriod =
            event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
        if (commandPeriod || event->key() == Qt::Key_Escape) {
            cancel_->click();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}
