#pragma once
// The report window in its plain mode: a text that lines are appended to, with Save As
// and Copy Text. Every line that reaches it is cut to boundedlines::kMaxLineChars first, so
// no line from outside holds the main thread in its layout. One instance, made on first
// use; main thread only.
#include <QDialog>

class QPlainTextEdit;

class report1 final : public QDialog {
  public:
    static report1& instance();

    // A line end, the short date, a space, the short time, two spaces and the text; then
    // the window and its text get the focus.
    void logLineWithTimeStamp(const QString& text);
    // Appends the text as it is (carriage returns as line ends) and shows the window.
    void displayline(const QString& text);
    QString text() const;
    // The text area, for callers that clear it or add to it as a block.
    QPlainTextEdit* tbox() const { return text_; }

  private:
    report1();
    QPlainTextEdit* text_;
};
