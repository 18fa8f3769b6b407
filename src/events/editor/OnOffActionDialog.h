#pragma once
// The three switch actions' windows, one family: Mic Play-Thru (on, off or toggle, and start
// or stop the playlist), Net Logging (the sending to a URL on or off) and Rules (on or off).
// Each is a small modal window of radio groups with Continue and Cancel; Continue gives the
// action text, Cancel gives nothing and keeps the choices for the next use.
#include <QDialog>
#include <QString>

class QRadioButton;
class QPushButton;

class OnOffActionDialog final : public QDialog {
    Q_OBJECT

  public:
    enum class Kind { MicPlayThru, NetLogging, Rules };

    explicit OnOffActionDialog(Kind kind, QWidget* parent = nullptr);

    // Shows the window modally; the action text after Continue, else the empty text.
    QString dialog();
    // The text the selected buttons compose.
    QString composed() const;
    QString actionText() const { return actionText_; }

    // The on choice (MicOn, ShoutOn, On), the off choice (MicOff, ShoutOff, Off), the mic's
    // Toggle, and the playlist options; null where a kind has none.
    QRadioButton* onButton() const { return on_; }
    QRadioButton* offButton() const { return off_; }
    QRadioButton* MicToggle() const { return toggle_; }
    QRadioButton* StartPlaylistOption() const { return start_; }
    QRadioButton* StopPlaylistOption() const { return stop_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }

    void PushButton1_Action();
    void PushButton2_Action();

  private:
    void makeMicPlayThru();
    void makeNetLogging();
    void makeRules();
    void makeButtons(int top);

    Kind kind_;
    QRadioButton* on_ = nullptr;
    QRadioButton* off_ = nullptr;
    QRadioButton* toggle_ = nullptr;
    QRadioButton* start_ = nullptr;
    QRadioButton* stop_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QString actionText_;
};
