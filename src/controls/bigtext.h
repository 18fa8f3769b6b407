#pragma once
// The shared alert: one modal message window (the program's own themed form, bigtextForm) with
// the button set of its dialog type. One implicit instance, made on first use; main thread only.
//
// Answers: 2 confirms, 1 refuses, 0 means the alert could not be shown (callers go on only on
// 2, so 0 counts as a refusal). Type 0 asks (confirm 2, cancel 1), type 1 tells (OK 2), type 2
// is the missing-file prompt (OK 2, Remove 1, Scan 3, Find 5 once a file is picked), type 3
// confirms removing tracks from the library (Remove 2, Cancel 1) with the trash option.
//
// One alert at a time: a notice asked for while an alert is up waits and is shown once that
// alert has gone; a question asked for meanwhile is refused with 0, so it never takes the
// answer of the alert on screen. A notice whose trouble is over is withdrawn by its teller: on
// screen it closes as answered, waiting it is dropped.
//
// While the program starts up (encodedecode::startingup), or ends at the system's or a
// script's request (encodedecode::unattendedQuit), nobody may be at the screen: a station that
// restarts at night must go back on air by itself, and a shutdown must not wait. A notice
// then shows on its own, without holding its caller (it answers 2 at once), and closes itself
// after startupSeconds; a question nobody answers in that time takes its refusing answer (the
// missing-file prompt keeps the record). Otherwise a notice closes itself after noticeSeconds.
// A notice of the opening (noticeWithoutWaiting) shows the start-up's way at any time. A notice
// whose text takes longer to read than its time stays up for its reading (noticefit), and every
// alert shows its text whole, its window grown to it up to the screen, scrolled beyond.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "controls/NoticeFit.h"
#include "core/UiServices.h"

class QWidget;
class bigtextForm;

class bigtext final : public encodedecode::AlertService {
  public:
    static bigtext& instance();

    void dialog(const QString& message) override;
    void noticeWithoutWaiting(const QString& message) override;
    // The notice of that text goes: the one on screen closes as if answered (not kept as
    // unread), one waiting is dropped, and one shown without waiting closes.
    void withdrawNotice(const QString& message) override;
    std::int64_t dialog(const QString& message, int dialogType, const QString& okCaption,
                        const QString& cancelCaption, bool autoConfirm) override;
    void setMissingfile(const QString& name) override { missingfile = name; }
    QFileInfo pickedFile() const override { return findfile; }
    void setTrashFile(bool trash) override { trashfile_ = trash; }
    bool trashFile() const override { return trashfile_; }
    void withdrawQuestion() override;

    // The quit question ("Quit" as its confirm caption) asked with autoConfirm counts down
    // from this number once a second ("Will quit in 7 seconds.") and answers 2 by itself on the
    // tick that shows 0, so that a quit asked for by a remote command never waits for an
    // operator. Other alerts asked with autoConfirm close
    // after the same time with the refusing answer (1): nothing else is confirmed unseen.
    static constexpr int kAutoConfirmSeconds = 7;
    int autoConfirmSeconds = kAutoConfirmSeconds;

    static constexpr int kStartupSeconds = 30;
    int startupSeconds = kStartupSeconds;
    // A notice (OK only) that nobody answers while the program runs closes itself after this
    // time, its text kept as a line of the report window, so that a save failure or a lost
    // device at night never holds the station; questions wait for their answer.
    static constexpr int kNoticeSeconds = 60;
    int noticeSeconds = kNoticeSeconds;
    // A notice of the quit's end (a failure of what the quit writes): shown without holding
    // the quit, it closes itself after endNoticeSeconds, or when answered; the program's end
    // waits for it that long at most (waitForEndNotices), so that it is seen at all.
    void noticeAtTheEnd(const QString& message);
    // Runs the event loop until every notice of the quit's end has closed.
    void waitForEndNotices();
    static constexpr int kEndNoticeSeconds = 10;
    int endNoticeSeconds = kEndNoticeSeconds;
    // The pace, in characters a second, a notice's text is read at: a longer text keeps its
    // notice up longer than its time (noticefit::shownSeconds).
    double readingPace = noticefit::kReadingPace;

    // Nobody may be at the screen: the program starts up, or ends at the system's or a
    // script's request (encodedecode::unattendedQuit). Notices then show without holding their
    // caller and questions take their safe answer after startupSeconds.
    static bool nobodyMayAnswer();

    // Which form an alert takes: the platform's own message box (bigtextNative) from system
    // version value 11 on, or from 10.14 on while the appearance is dark; the program's
    // themed form before. Chosen afresh for every alert.
    static bool platformFormFor(double systemVersion, bool darkAppearance);
    static bool platformForm();

    bool isShowing() const { return showing_; }
    // A controller's strong press answers an OK-only alert on screen with OK, as its button
    // does; false when none is showing, and always while the program starts up.
    bool answerOkOnly();
    // Notices waiting for the alert on screen to go.
    std::size_t waitingNotices() const { return waiting_.size(); }

    QString missingfile;
    QFileInfo findfile;  // picked through Find; cleared when Find is pressed

  private:
    bigtext() = default;
    // One showing of the alert in the form of the moment.
    std::int64_t showOnce(const QString& message, int dialogType, const QString& okCaption,
                          const QString& cancelCaption, bool autoConfirm);
    std::int64_t show(QPointer<bigtextForm> form, const QString& message, int dialogType,
                      const QString& okCaption, const QString& cancelCaption, bool autoConfirm);
    std::int64_t dialogNSAlert(const QString& message, int dialogType, const QString& okCaption,
                               const QString& cancelCaption, bool autoConfirm);
    bigtextForm* showStartupNotice(const QString& message, const QString& okCaption, int seconds);
    void keepUnreadNotice(const QString& message, int seconds);
    bool findFile(QWidget* parent);
    void showWaitingNoticesLater();
    // Marks the notice (type 1) on screen while it waits, with how withdrawNotice closes it;
    // other types are no notice.
    void noticeOnScreen(int dialogType, const QString& message, std::function<void()> close);
    // The window the alert stands over: the one in front; none when that is a notice shown
    // without waiting, and for a notice shown again after the window it stood over went
    // before anybody answered it.
    QWidget* parentWindow() const;

    // The question on screen while it is shown, so that it can be withdrawn.
    class QuestionShown {
      public:
        QuestionShown(bigtext& alert, QDialog* question);
        ~QuestionShown();
        QuestionShown(const QuestionShown&) = delete;
        QuestionShown& operator=(const QuestionShown&) = delete;

      private:
        bigtext& alert_;
    };

    bool showing_ = false;
    // The alert on screen went with the window it stood over, before anybody answered it.
    bool goneUnanswered_ = false;
    bool onItsOwn_ = false;
    QPointer<bigtextForm> okOnlyForm_;  // the OK-only alert being shown, if any
    QPointer<QDialog> question_;        // the question (type 0) being shown, if any
    bool withdrawn_ = false;            // the question on screen was withdrawn
    bool trashfile_ = false;
    std::deque<QString> waiting_;
    std::vector<QPointer<bigtextForm>> endNotices_;
    QString noticeShown_;                     // the text of the notice on screen, if any
    std::function<void()> closeNoticeShown_;  // closes it as answered
    std::vector<std::pair<QPointer<bigtextForm>, QString>> noticesWithoutWaiting_;
};
