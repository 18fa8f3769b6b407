#pragma once
// The track print window: the 27 track fields as boxes in field order (down the first column,
// then the second, then the third), Title always ticked, Title, Artist and Album ticked at
// first. Continue prints theList with the first seven ticked fields as columns. One window
// for the run: its ticks and page setup stay from one print to the next.
#include <QLocale>
#include <vector>

#include "tools/print/PrintFrame.h"

class ZuListModel;

class PrintOptions final : public PrintFrame {
  public:
    explicit PrintOptions(QWidget* parent = nullptr);
    static PrintOptions& instance();

    // The list to print, set by the print command before every showing.
    ZuListModel* theList = nullptr;
    // Dates and times of the restriction columns; the system's by default.
    QLocale locale = QLocale::system();

    // The ticked fields in field order, at most seven.
    std::vector<int> printedFields() const;

    bool printList() override;
};
