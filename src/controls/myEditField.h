#pragma once
// The program's text fields. The one-line field selects all its text when it gains focus
// from the keyboard (not from a click), collapses the selection when it loses focus (not to
// a menu opening over it), and turns carriage returns typed or pasted into it into tabs. The
// text area takes the focus and brings its window to the front on any click; Ctrl+A selects
// all in both. Main thread.
#include <QLineEdit>
#include <QPlainTextEdit>

class myEditField : public QLineEdit {
    Q_OBJECT
  public:
    explicit myEditField(QWidget* parent = nullptr);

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
    void mousePressEvent(QMouseEvent* event) override;
};
