#pragma once
// The shared report window: a text that lines are appended to, with OK, Save As and Copy
// Text (the report form), or a single warning with Learn More (the message form). Every line
// that reaches it is cut to boundedlines::kMaxLineChars first, so no line from outside holds
// the main thread in its layout, and the text keeps at least its last kMaxBlocks lines (the
// oldest go kTrimBlocks at a time), so a sender that fails for days does not grow it without
// end. Closing the window discards its text;
// the next line opens it again at its design size, centred. One object for the run, made on
// first use; main thread only.
#include <QDialog>
#include <QPointer>

class QFrame;
class QTextEdit;
class ZuPushButton;
class QPushButton;
class DRMWarningContainer;

class report1 final : public QDialog {
  public:
    static constexpr int kMaxBlocks = 20000;
    static constexpr int kTrimBlocks = 1000;
    static report1& instance();

    // A line end, the short date, a space, the short time, two spaces and the text; then
    // the window and its text get the focus.
    void logLineWithTimeStamp(const QString& text);
    // Appends the text and a line end (carriage returns as line ends) in the report form and
    // fades a hidden window in.
    void displayline(const QString& text);
    // Appends the text as it is at the end of the text area (its carriage returns as line
    // ends), for callers that write the text area themselves; a closed window opens anew.
    void appendText(const QString& text);
    // Empties the text.
    void logclear();
    // Hides the window and gives it `text` in place of what it held (carriage returns as line
    // ends), scrolled to the top and ready to be faded in above its opener.
    void replaceText(const QString& text);
    // A hidden window its caller filled fades in, and takes the keys with its text.
    void fadeIn();
    QString text() const;
    // The text area, for callers that clear it or add to it as a block.
    QTextEdit* tbox() const { return text_; }

    // logline: compact and popover together show the text in the warning pane as a popover
    // (with Don't Show when asked), the report window hidden. Otherwise the text and a line
    // end are appended, compact (250 high, with Learn More) or full (with Save As and Copy
    // Text, 400 high when it was compact); a closed window opens anew, a hidden one stays
    // hidden.
    void logline(const QString& text, bool compact, bool popover, bool showDontShow);
    // About to be shown: where it stands among the program's windows (see the .cpp).
    void standAboveItsOpener();
    // Keeps at most one popover: a call while one is held (also one the window system closed
    // meanwhile) closes it and the window and shows nothing; otherwise an empty text does
    // nothing, any other text opens a new pane below the playlist's protected-track label.
    void showPopover(const QString& text, bool showDontShow);
    // The popover's pane while one is shown (tests).
    DRMWarningContainer* popoverPane() const;

    ZuPushButton* OKButt() const { return ok_; }
    ZuPushButton* SaveAsButt() const { return saveAs_; }
    ZuPushButton* CopyTextButt() const { return copy_; }
    ZuPushButton* LearnMore() const { return learn_; }
    // Writes the whole text to the file, replacing it; false with a message when it fails.
    bool saveTo(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    report1();
    // A window closed earlier opens again empty, at its design size, centred.
    void openIfClosed();
    void append(const QString& text);
    void keepLastLines();
    // Appends a line already cut to length, in the report form or the message form.
    void addLine(const QString& bounded, bool compact);
    QTextEdit* text_;
    ZuPushButton* ok_;
    ZuPushButton* saveAs_;
    ZuPushButton* copy_;
    ZuPushButton* learn_;
    QPoint popoverPlace(QSize size) const;

    QPointer<QFrame> popover_;
    bool popoverHeld_ = false;
    bool closed_ = true;
};
