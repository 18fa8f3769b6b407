#pragma once
// The button visibility dialog: which of the main window's buttons stay shown while the
// preference "Hide interface buttons" (setting 3089) is on. One check box per governed
// button (25 boxes for 26 positions of the stored mask, setting 3090; position 7 is
// reserved). Its one instance is also the live holder of the choice for the whole run: made
// hidden on first use, it loads the stored mask once and from then on writes it from its
// boxes. While it is shown a 1 s timer applies the boxes, so the main window follows within a
// second; OK applies at once. There is no cancel.
#include <QDialog>
#include <QString>
#include <array>

#include "platform/Seam.h"

class QCheckBox;
class QPushButton;
class QTimer;

namespace hidebuttons {

inline constexpr int kPositions = 26;
inline constexpr int kReserved = 7;          // the position with no check box
using Shown = std::array<bool, kPositions>;  // index = position - 1

// The stored mask read leniently: a digit 1 to 9 means hidden, anything else (and a missing
// position) shown; characters past position 26 are ignored.
Shown parseMask(const QString& mask);
// 26 characters: "0" for a shown position, "1" for a hidden one and for the reserved one.
QString writeMask(const Shown& shown);

// The main window's buttons as the dialog governs them: visibility by mask position (the
// volume position sets the knob and its label), the column gaps closed, the states brought
// up to date and the window laid out again. Installed by the main window.
class InterfaceButtons {
  public:
    virtual ~InterfaceButtons() = default;
    // True while the preference hides the buttons whose boxes are off.
    virtual bool hidingOn() = 0;
    virtual void setShown(int position, bool shown) = 0;
    // refreshButtons, the two button columns re-stacked without gaps, then the layout pass.
    virtual void buttonsChanged() = 0;
};

class InterfaceButtonsDefaults final : public InterfaceButtons {
  public:
    bool hidingOn() override { return false; }
    void setShown(int, bool) override {}
    void buttonsChanged() override {}
};

}  // namespace hidebuttons

template <>
struct SeamDefault<hidebuttons::InterfaceButtons> {
    using type = hidebuttons::InterfaceButtonsDefaults;
};

class HideButtonsDialog final : public QDialog {
  public:
    // The one instance, made hidden (with the stored mask loaded) on first use.
    static HideButtonsDialog& instance();
    // Ends the instance with the main window it served; the next run's first use loads the
    // stored mask again.
    static void discard();

    // Shows the dialog modally over `parent` with the live timer running; returns once OK
    // has hidden it, with the timer off again.
    void showDialog(QWidget* parent);
    // Applies the boxes to the main window and stores the mask.
    void updateButtons();
    // Whether the position's control may show: hiding is off, or its box is on.
    bool mayShow(int position) const;
    // Whether the position's box is on (the control stays while buttons are hidden).
    bool boxOn(int position) const;

    // The check box of a mask position (1 to 26); null for the reserved position.
    QCheckBox* check(int position) const;
    QPushButton* OKbutt() const { return ok_; }
    QTimer* Timer1() const { return timer_; }

  protected:
    // There is no cancel: Escape leaves the sheet up, and only OK hides it.
    void reject() override {}

  private:
    HideButtonsDialog();
    void buildControls();
    void loadMask();

    std::array<QCheckBox*, hidebuttons::kPositions> checks_{};
    QPushButton* ok_ = nullptr;
    QTimer* timer_ = nullptr;
};
