#pragma once
// The window that offers what becomes of a library read in part from a damaged file: the
// message of the load and one button for each answer offered, the one that loses least the
// default. It is a window of its own that holds nobody (the opening and the station go on)
// and stays until a button answers: closing it by the window manager or Escape answers
// nothing. Main thread.
#include <QDialog>
#include <functional>
#include <vector>

#include "controls/SkinColor.h"
#include "library/LibraryReadInPart.h"

class ZuPushButton;

namespace SkinColor {
class ZuLabelColor;
}

class LibraryChoiceWindow final : public QDialog, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    using Choice = libraryfile::ShortLibraryChoice;
    LibraryChoiceWindow(const libraryfile::ReadInPart& what, std::function<void(Choice)> answer);
    ~LibraryChoiceWindow() override;

    SkinColor::ZuLabelColor* message() const { return message_; }
    // The button of an answer; null when that answer is not offered.
    ZuPushButton* button(Choice choice) const;

    void PerformAction() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override {}

  private:
    std::function<void(Choice)> answer_;
    SkinColor::ZuLabelColor* message_ = nullptr;
    std::vector<std::pair<Choice, ZuPushButton*>> buttons_;
};
