#pragma once
// The shared alert's own themed window: a modal window of 485 x 186 with the message, up to
// four buttons (Scan, Find, Cancel, OK from the left), the trash option and the countdown line
// of the automatic confirmation; taller for a message that needs more room (noticefit). It holds no
// policy: the shared alert (bigtext) sets it up for a dialog type, runs it and reads the answer it
// ended with.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "controls/SkinColor.h"

class QCheckBox;
class ZuPushButton;
class QTimer;

namespace SkinColor {
class ZuLabelColor;
}

class bigtextForm final : public QDialog, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit bigtextForm(QWidget* parent = nullptr);
    ~bigtextForm() override;

    SkinColor::ZuLabelColor* Label1 = nullptr;
    ZuPushButton* bCancel = nullptr;
    ZuPushButton* bOK = nullptr;
    ZuPushButton* bFind = nullptr;
    SkinColor::ZuLabelColor* dellabel = nullptr;
    QCheckBox* trashfile = nullptr;
    QTimer* AutoConfirmTimer = nullptr;
    SkinColor::ZuLabelColor* autoConfirmLabel = nullptr;
    ZuPushButton* bScan = nullptr;

    // The answer the window ended with; 1 until a button, key or the countdown sets it.
    std::int64_t myReturnValue = 1;
    // Escape and Ctrl+. answer 2 instead of 1 (the missing-file prompt keeps the record).
    bool escapeKeyIsSameAsOK = false;

    // Find asks this for a file; true when one was chosen (the window then answers 5), false
    // when the operator cancelled (the window stays up as it was).
    std::function<bool()> findAction;

    // The automatic confirmation: counts down from `seconds` once a second behind
    // `autoConfirmText` ("Will quit in" when empty) and, on the tick that shows 0, ends the
    // window with `answer`. With `showCountdown` false the line stays hidden.
    void startAutoConfirm(int seconds, std::int64_t answer, bool showCountdown);
    QString autoConfirmText;
    std::int64_t autoConfirmCountdown = 0;
    // The countdown, not a person, ended the window.
    bool answeredByItself = false;

    // Ends the modal run with this answer.
    void finish(std::int64_t answer);

    // Takes the theme's bar colour as the window's background.
    void PerformAction() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

  private:
    void Layout();
    void CreateControls();
    void AutoConfirmTimer_Action();
    void bFind_MouseUp();
    std::int64_t escapeAnswer() const { return escapeKeyIsSameAsOK ? 2 : 1; }

    std::int64_t autoConfirmAnswer_ = 2;
    bool showCountdown_ = true;
    // The grave-accent key held down: typed keys are sound-effect hot keys, never answers.
    bool graveHeld_ = false;
};
