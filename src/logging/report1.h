#pragma once
// The report window in its plain mode: a text that lines are appended to, with Save As
// and Copy Text. Every line that reaches it is cut to boundedlines::kMaxLineChars first, so
// no line from outside holds the main thread in its layout. One instance, made on first
// use; main thread only.
#include <QDialog>
#include <QPointer>

class QFrame;
class QPlainTextEdit;
class ZuPushButton;
class DRMWarningContainer;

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

    // logline: compact and popover together show the text in the warning pane as a popover
    // (with Don't Show when asked), the report window hidden. Otherwise the text and a line
    // end are appended and the window shown: compact (250 high, with Learn More) or full
    // (with Save As and Copy Text, 400 high when it was compact).
    void logline(const QString& text, bool compact, bool popover, bool showDontShow);
    // Keeps at most one popover: a call while one is held closes it and shows nothing;
    // otherwise an empty text does nothing, any other text opens a new pane.
    void showPopover(const QString& text, bool showDontShow);
    // The popover's pane while one is shown (tests).
    DRMWarningContainer* popoverPane() const;

  private:
    report1();
    QPlainTextEdit* text_;
    ZuPushButton* saveAs_;
    ZuPushButton* copy_;
    ZuPushButton* learn_;
    QPointer<QFrame> popover_;
};
