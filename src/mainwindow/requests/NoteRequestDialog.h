#pragma once
// The note and request dialog: asks the operator for the note of one library track, the
// text of a listener request or a remark shown when the track is cued. A movable modal
// window of 350 x 200 (also its smallest size) with the track line, the note area and Note
// and Cancel; the note area and its border grow with the window, the buttons keep to the
// bottom right corner.
//
// Return, Shift-Return and Enter confirm (a note never holds a line break); Escape and
// Command-period cancel. The note's text size (10 to 35 points) is shared with the note
// pop-up of cued tracks: Control held with "=" or "-" steps it at each key pressed in the
// note (the key still typed), and so do Volume Up and Volume
// Down (Command-+ and Command--), which while the dialog is up leave the playback volume
// alone. Command is the Ctrl key and Control the Meta key here, as everywhere in the program.
//
// A cancel gives no text; a note confirmed as "*cancel" is given as typed, and the note
// command takes it for a cancel too.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "controls/SkinColor.h"
#include "controls/ZuLabelColor.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QWheelEvent;
class ZuPushButton;

class NoteRequestDialog final : public QDialog, public SkinColor::actionNotificationReceiver {
    Q_OBJECT

  public:
    static constexpr int kSmallestTextSize = 10;
    static constexpr int kLargestTextSize = 35;

    // `textSize` is the shared note text size; the dialog steps it where it lives.
    explicit NoteRequestDialog(int& textSize, QWidget* parent = nullptr);

    // The one entry point: shows a fresh dialog for `record` and waits for the operator.
    // `isRequest` when the track is already noted as a request: the dialog says so and shows
    // `note`. Gives the confirmed note (possibly empty), or nothing when cancelled. While one
    // dialog waits, a second call is refused as a cancel.
    static std::optional<QString> dialog(std::int64_t record, bool isRequest, const QString& note,
                                         int& textSize, QWidget* parent = nullptr);

    // The track line: the title and artist of a new request, or the "already noted" sentence
    // with the title of a request.
    static QString trackLine(bool isRequest, const QString& title, const QString& titleAndArtist);

    // Fills the dialog: the track line, and for a request its note with the insertion point
    // after the last character and the view at the first line.
    void fill(const QString& line, bool isRequest, const QString& note);
    // Shows the dialog modally until it is confirmed or cancelled.
    std::optional<QString> ask();
    // The result of the last confirming or cancelling action.
    std::optional<QString> result() const;

    // One step of the text size, held to 10..35.
    void stepTextSize(int delta);
    // Volume Down and Volume Up of the dialog's own menu commands.
    void volumeDown() { stepTextSize(-1); }
    void volumeUp() { stepTextSize(1); }

    SkinColor::ZuLabelColor* StaticText1() const { return StaticText1_; }
    SkinColor::ZuLabelColor* StaticText2() const { return StaticText2_; }
    QPlainTextEdit* note() const { return note_; }
    QFrame* noteBorder() const { return noteBorder_; }
    ZuPushButton* OK() const { return OK_; }
    ZuPushButton* Cancel() const { return Cancel_; }

    void PerformAction() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The menu bar's height above the content.
    int menuBarHeight() const;
    void CreateControls();
    void AddMenuHandlers();
    void confirm();
    void dismiss();
    bool note_KeyDown(const QKeyEvent& key);
    bool note_MouseWheel(const QWheelEvent& wheel);
    void applyTextSize();

    int& textSize_;
    bool userPressedOK_ = false;
    QFrame* noteBorder_ = nullptr;
    QMenuBar* menuBar_ = nullptr;  // the application's menus, over the dialog's content
    SkinColor::ZuLabelColor* StaticText1_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    ZuPushButton* OK_ = nullptr;
    ZuPushButton* Cancel_ = nullptr;
    SkinColor::ZuLabelColor* StaticText2_ = nullptr;
    SkinColor::ColorReceiverScope colours_{this};
};
