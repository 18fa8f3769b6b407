#pragma once
// The Views page: the font, the text size and the rows per track of the program's lists, the
// three list colours with their swatches, the row colouring by colour tags and by category
// colours, the category editor's button and the reset to the defaults. Each pop-up menu and
// check box stores its setting and applies it to the lists the moment its value changes,
// whether the operator or the program changed it.
#include <QComboBox>
#include <QObject>
#include <functional>

#include "controls/SkinColor.h"

class QCheckBox;
class QPushButton;

namespace prefs {

class ListColourBox;
class PreferencePage;

// The font menu: one row (the current font) until the first press fills it with every
// installed font.
class ListFontMenu final : public QComboBox {
  public:
    using QComboBox::QComboBox;
    // Runs before the rows open.
    std::function<void()> onPress;
    void showPopup() override;
};

class ViewsPage final : public QObject {
  public:
    explicit ViewsPage(PreferencePage& page);

    // The window is made: the menus take the lists' current font, size and rows (a change
    // of selection stores and applies it as a choice does); the boxes their stored settings.
    void loadStoredSettings();
    // The page is shown: the library's rows menu follows the library list.
    void pageShown();

    // The colour panel bound to a target ("text", "row", "requests") and its colour applied;
    // "refresh" re-binds the panel to the target it serves.
    void updateColors(QString target);
    // The swatches and the windows recoloured from the theme's list colours.
    void updateColorsRefresh();
    // The Views settings back to their defaults; `randomHues` gives the row and text colours
    // random hues (dark and bright).
    void ListReset_Action(bool randomHues);

    // The menu filled with the installed fonts, the current font selected (first press).
    void ListFont_MouseDown();

    ListFontMenu* ListFont() const { return font_; }
    QComboBox* ListFontSize() const { return size_; }
    QComboBox* displayrows() const { return rows_; }
    QComboBox* displayrowsPlist() const { return rowsPlist_; }
    ListColourBox* ListFontColorBox() const { return textBox_; }
    ListColourBox* ListBarColorBox() const { return rowBox_; }
    ListColourBox* listRequestsColorBox() const { return requestsBox_; }
    QPushButton* ListReset() const { return reset_; }
    QCheckBox* ListUseColorLabels() const { return colorLabels_; }
    QCheckBox* ListUseCatColors() const { return catColors_; }
    QPushButton* editCatsButt() const { return editCats_; }

  private:
    void makeMenus(PreferencePage& page);
    void makeColours(PreferencePage& page);
    void makeSwitches(PreferencePage& page);
    void ListFont_Open();
    void ListFontSize_Open();
    void ListFont_Change();
    void ListFontSize_Change();
    void applyTextSize(int size);
    void ListUseColorLabels_Action(bool on);
    void ListUseCatColors_Action(bool on);
    // A pick that leaves the text too close to the row colour to read is pointed out.
    void warnWhenHardToRead(const QString& target, SkinColor::Color picked);

    ListFontMenu* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* rows_ = nullptr;
    QComboBox* rowsPlist_ = nullptr;
    ListColourBox* textBox_ = nullptr;
    ListColourBox* rowBox_ = nullptr;
    ListColourBox* requestsBox_ = nullptr;
    QPushButton* reset_ = nullptr;
    QCheckBox* colorLabels_ = nullptr;
    QCheckBox* catColors_ = nullptr;
    QPushButton* editCats_ = nullptr;
    bool warnedHardToRead_ = false;
};

// Whether two colours are too close to read one on the other: every channel within 75.
bool coloursTooClose(SkinColor::Color a, SkinColor::Color b);

}  // namespace prefs
