#pragma once
// The small controls of the track editor window: the one-line text field and the notes area
// of the editor's fields, the slider of the volume and pitch rows, the step arrows, the date
// and time pickers of the restrictions, the colour well, the row labels and the chapter list. Each
// raises the events the editor's handlers answer; a handler that may take an event over (a key, a
// press) is a function that answers true when it did. Main thread.
#include <QDateTime>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "controls/ZuSlider.h"
#include "controls/myEditField.h"

class QToolButton;

// The editor's one-line field. A line break that reaches its text (typed, pasted or set by
// code) becomes a tab before TextChange is raised, so no handler ever sees one. Gaining the
// focus from the keyboard selects the whole text; a click keeps the caret where it lands.
class EditorField : public QLineEdit {
    Q_OBJECT
  public:
    explicit EditorField(QWidget* parent = nullptr);

    bool hasFocusNow() const { return hasFocus_; }
    bool clickedFocus = false;

    // A key as text (the left arrow is character 28, Return 13, Tab 9); true swallows it.
    std::function<bool(const QString& key)> keyDown;
    // A press while the field lacks the focus, or any press when set; true swallows it.
    std::function<bool(int x, int y)> mouseDown;
    // The regular expression the typed text must match (empty: any text).
    void setEntryPattern(const QString& pattern);
    // A mask of digit places and fixed separators ("00:00.00", "000%"): the separators stay
    // where they are and a typed digit overtypes the one at the caret, so a time typed in
    // full lands digit for digit in its places.
    void setFixedMask(const QString& mask);

    // The text as the handlers read it. A masked field reads as typed without its empty
    // places, and as empty while no place holds a digit (the separators alone say nothing).
    QString text() const;

    // The selection in characters, as the handlers set it.
    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);
    // The whole text selected with the caret at its start, so that the field shows its
    // beginning (a keyboard visit selects so).
    void selectAllFromStart();

  signals:
    void TextChange();
    void SelChange();
    void KeyUp(const QString& key);
    void GotFocus();
    void LostFocus();
    void MouseEnter();
    void MouseExit();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void textChangedHere(const QString& text);
    void keepPlacesForNonDigit(const QString& typed);
    bool hasFocus_ = false;
};

// The page tabs: each segment as wide as its title in the system font plus 20 pixels, so
// that the row keeps its look with titles of any length.
class EditorTabs : public QTabBar {
    Q_OBJECT
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// The key of a key event as the editor's handlers read it: the character, or a control
// character for the arrows, Return, Enter, Escape and Tab.
QString keyText(int key, const QString& text);

// The notes area: plain text with line breaks; Tab moves the focus on. As the program's
// other areas, Ctrl+A and Ctrl+Shift+A select all and a click brings its window to the front.
class EditorArea : public myEditArea {
    Q_OBJECT
  public:
    explicit EditorArea(QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    void setText(const QString& text);

  signals:
    void TextChange();
};

// Two small arrow buttons that raise Up or Down once per click and again and again while held;
// they take no focus.
class UpDownArrows : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    void Up();
    void Down();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

// A picker of one local date and time of which it shows and edits only the day, or only the
// time of day; the half it does not show (date or time) is kept as it was set. Action is raised for
// the operator's changes only, FocusLost when it loses the focus.
class EditorDatePicker : public QDateTimeEdit {
    Q_OBJECT
  public:
    enum class Shows { Day, TimeOfDay };
    EditorDatePicker(Shows shows, QWidget* parent = nullptr);

    QDateTime dateValue() const { return value_; }
    // Set by code: raises no Action.
    void setDateValue(const QDateTime& value);

  signals:
    void Action();
    void FocusLost();

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void edited(const QDateTime& shown);
    Shows shows_;
    QDateTime value_;
    bool settingFromCode_ = false;
};

// The colour well: a picture, or none; a press is offered to its owner.
class ImageWell : public QLabel {
    Q_OBJECT
  public:
    explicit ImageWell(QWidget* parent = nullptr);
    bool hasImage() const { return hasImage_; }
    void setImage(const QPixmap& picture);
    void clearImage();

  signals:
    void MouseDown(int x, int y);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool hasImage_ = false;
};

// The chapter list: two columns (number, start time), one row selectable, with its cell
// backgrounds painted by its owner (`cellBackground` answers the colour, or an invalid one for
// none); the list paints no background of its own.
class ChapterList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ChapterList(QWidget* parent = nullptr);
    std::function<QColor(int row, bool selected)> cellBackground;

    int listIndex() const;  // the selected row, -1 for none
    void setListIndex(int row);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void addRow(const QString& number, const QString& time);

  signals:
    void DoubleClick();
};
