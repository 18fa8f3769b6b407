#pragma once
// The program's text fields. The one-line field selects all its text when it gains focus,
// until it is first clicked into (from then on it never does), collapses the selection when it
// loses focus (not to a menu opening over it), and turns carriage returns typed or pasted into it
// into tabs. The text area takes the focus and brings its window to the front on any click; Ctrl+A
// selects all in both (in the area Ctrl+Shift+A too, and the key goes no further). Main thread.
#include <QLineEdit>
#include <QPlainTextEdit>

class myEditField : public QLineEdit {
    Q_OBJECT
  public:
    explicit myEditField(QWidget* parent = nullptr);

    // Set by the first click into the field while it had no focus; never cleared.
    bool clickedFocus = false;

  signals:
    void GotFocus();
    void LostFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void tabsForReturns();
};

class myEditArea : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit myEditArea(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
