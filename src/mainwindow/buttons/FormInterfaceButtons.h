#pragma once
// The main window's side of the button visibility dialog: the controls of each mask
// position, the two button columns re-stacked without gaps, and the choice applied at the
// opening when the preference hides buttons. A child of the window, installed while it lives.
#include <QObject>
#include <vector>

#include "tools/HideButtonsDialog.h"

class QWidget;
class form1;

class FormInterfaceButtons final : public QObject, public hidebuttons::InterfaceButtons {
    Q_OBJECT

  public:
    static FormInterfaceButtons& attach(form1& window);
    ~FormInterfaceButtons() override;

    bool hidingOn() override;
    void setShown(int position, bool shown) override;
    void buttonsChanged() override;

    // The controls a mask position governs (two for the volume: the knob and its label).
    std::vector<QWidget*> controlsOf(int position) const;
    // The 18 column buttons, top to bottom, left column first: each visible one a step below
    // the one before it in its column, the first a step below the columns' base.
    void restackColumns();

  private:
    explicit FormInterfaceButtons(form1& window);
    form1& w_;
};
