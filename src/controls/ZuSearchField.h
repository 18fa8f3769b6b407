#pragma once
// The compact search field of the list headers: a rounded border, the text field, a clear
// button and a magnifier icon button that pops up the menu of search modes, with a find
// timer that runs the search routine once typing pauses. Empty and without the focus it is
// collapsed to the magnifier; with the focus or with text it shows the border and the text.
// Entered empty it starts in the first mode of its menu, whose name is the cue text; the
// first click selects all text. The routine is the field's user's (`method`, called with the
// text and the chosen mode). Main thread only.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QMenu;
namespace ZuButtonMod {
class ZuButton;
}

class ZuSearchField : public QWidget {
    Q_OBJECT
  public:
    explicit ZuSearchField(QWidget* parent = nullptr);
    ~ZuSearchField() override;

    QLineEdit* input() const { return input_; }
    ZuButtonMod::ZuButton* MagImage() const { return magImage_; }
    QWidget* clearButt() const { return clearButt_; }
    // The border shows (the field is expanded).
    bool borderShown() const { return borderShown_; }

    std::function<void(const QString& text, const QString& mode)> method;
    // The menu of search modes (not owned); its entries' texts are the modes.
    QPointer<QMenu> menu;
    QString mode;

    void findNow();
    // Chooses a mode as the menu does: stores it and, with text present, searches.
    void chooseMode(const QString& entry);
    // Empties a field with text and searches with the empty text; in an empty library field
    // with the focus it flips between searching the library and filtering the list. Without
    // the focus it then takes it (`takeFocus`) or collapses the field.
    void findClear(bool takeFocus);
    void setCueText(const QString& text);
    void updateColors();
    // Shows the text field (a collapsed field's is hidden) and gives it the keyboard.
    void focusInput();

    // Typing pause after which the find timer searches.
    static constexpr int kFindDelayMs = 50;

  signals:
    void GotFocus();
    void LostFocus();
    void LostFocusEmpty();
    void NextFocus();
    void MouseEnter();
    void MouseExit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Whether the text field holds the keyboard focus (tests hold it without a window).
    virtual bool inputFocused() const;

  private:
    void input_GotFocus();
    void input_LostFocus();
    bool input_KeyDown(int key, const QString& text);
    void input_TextChange();
    void MagImage_MouseDown();
    void popUpMenu();
    void collapse();
    QString firstModeOfMenu() const;

    QLineEdit* input_;
    QWidget* clearButt_;
    ZuButtonMod::ZuButton* magImage_;
    QTimer findTimer_;
    bool borderShown_ = false;
    bool borderFocused_ = false;
};
