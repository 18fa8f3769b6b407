#pragma once
// The request note pop-up: a small floating window that shows a track's note when the track
// is cued. It shows one note, or the newest note above the one shown before (two notes,
// each with its own OK). OK of the upper note lets the lower one move up (or hides the
// window when it is alone); OK of the lower note drops it. Return, Enter, Escape and
// Ctrl+. hide the window; Meta (the Control key) with = or - steps the note text size within
// 10..35 for the whole program. Note texts are shown as plain text, exactly as typed.
//
// One window at a time: instance() makes it when there is none; closing it destroys it and
// the next note opens a fresh one. The last note shown is remembered across windows, so a
// note cued again while it is on top changes nothing.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class ZuPushButton;
class form1;

class DisplayNote final : public QWidget {
  public:
    using Index = std::int64_t;
    static constexpr int kWidth = 350;
    static constexpr int kSingleHeight = 160;
    static constexpr int kSplitHeight = 320;

    // The window, made hidden in single view when none exists.
    static DisplayNote& instance();
    // The window when one exists, else null.
    static DisplayNote* existing();

    // Shows the note of `record`: its track line, and the note text when there is one (the
    // earlier note text stays otherwise). `textSize` is the program's note text size, which
    // the size keys change.
    void showNote(Index record, const QString& trackLine, const std::optional<QString>& note,
                  int& textSize);

    bool splitView() const;
    QString upperTrack() const;
    QString upperNote() const;
    QString lowerTrack() const;
    QString lowerNote() const;
    ZuPushButton* okButton() const { return ok_; }
    ZuPushButton* ok2Button() const { return ok2_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    DisplayNote();
    ~DisplayNote() override;
    void OK_MouseUp();
    void OK2_MouseUp();
    void SwitchToSingleView();
    void SwitchToSplitView();
    void placeControls();
    void applyTextSize();
    void hideNote();
    void stepTextSize(int delta);

    QWidget* roundRect2_ = nullptr;
    QWidget* roundRect_ = nullptr;
    QLabel* requestTrack_ = nullptr;
    QLabel* notes_ = nullptr;
    ZuPushButton* ok_ = nullptr;
    QLabel* requestTrack2_ = nullptr;
    QLabel* notes2_ = nullptr;
    ZuPushButton* ok2_ = nullptr;
    int* textSize_ = nullptr;
    bool split_ = false;  // two notes shown, each with its OK
};

// The note of a record cued on the idle deck, from the window's notes and text size.
void showRequestNote(form1& window, std::int64_t record);
