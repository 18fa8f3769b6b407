#pragma once
// The themed text controls' colours. The system profile here is the current one: text
// fields and areas take the system's own colours, labels the theme's foreground unless they
// ask for the system's label colour (darkMode), except in the library pane's footer, where
// a darkMode label takes the bar colour.
#include <optional>

#include "controls/SkinColor.h"
#include "controls/myEditField.h"

namespace SkinColor {

// A theme colour as a label gets it: never exactly black or white, which the platform's
// labels took as "the default colour".
Color labelSafe(Color colour);
// The text colour of a themed label; nothing means the system's label colour.
std::optional<Color> labelTextColor(bool darkMode, bool inLibraryFooter);
// Whether a widget sits in the library pane's footer (parent "footer" inside "cLibrary").
bool isLibraryFooter(const QWidget* parent);

// A one-line text field that follows the theme.
class ZuEditFieldColor : public myEditField, public actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuEditFieldColor(QWidget* parent = nullptr);
    void PerformAction() override;

  private:
    ColorReceiverScope receiver_{this};
};

// A multi-line plain-text area that follows the theme.
class ZuEditAreaColor : public myEditArea, public actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuEditAreaColor(QWidget* parent = nullptr);
    void PerformAction() override;

  private:
    ColorReceiverScope receiver_{this};
};

}  // namespace SkinColor
