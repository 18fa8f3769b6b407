#pragma once
// The splash window: the program's first window. It shows the version and two lines of
// start-up progress (the task and its detail) while the main window starts, and its launch
// timer is what opens the main window. Later it serves as the About box, with a footer of two
// buttons (the user guide, the update check) and the product's address as a link.
// One instance, made on first use; main thread only.
#include <QTimer>
#include <QWidget>
#include <cstdint>

class QLabel;
class ZuPushButton;

class Splash1 final : public QWidget {
  public:
    static Splash1& instance();
    // The instance when it was made, else null (without making it).
    static Splash1* existing();

    // The detail line; events are let run once when the window is shown and this is the
    // main thread, so that the line is drawn while start-up work goes on.
    void updateProgress(const QString& text);
    // The task line; empties the detail line.
    void updateProgressTask(const QString& text);
    // Fades out and hides, then stamps lastSeenTicks.
    void hideMe();
    // File > Close Window: fades out without stamping; answers whether it was handled.
    bool FileCloseWindow();

    // Tick count when last hidden by hideMe or deactivated (the logo's toggle reads it).
    std::int64_t lastSeenTicks = 0;
    // True until the main window's start-up begins; meanwhile losing activation keeps it up.
    bool launching = true;

    QLabel* vers() const { return vers_; }
    QLabel* feedback() const { return feedback_; }
    QLabel* boottext() const { return boottext_; }
    QLabel* thanksto() const { return thanksto_; }
    QWidget* Footer() const { return footer_; }
    ZuPushButton* Guide() const { return guide_; }
    ZuPushButton* Updates() const { return updates_; }
    QTimer& launchTimer() { return launchTimer_; }

    // The product's web domain; a task line that holds it is a link to the home page.
    static QString productDomain();

  protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Splash1();
    void createControls();
    void launchTimerAction();
    bool boottextIsLink() const;
    void pumpWhileShown();

    QWidget* background_ = nullptr;
    QLabel* feedback_ = nullptr;
    QLabel* vers_ = nullptr;
    QLabel* thanksto_ = nullptr;
    QWidget* footer_ = nullptr;
    ZuPushButton* guide_ = nullptr;
    ZuPushButton* updates_ = nullptr;
    QLabel* boottext_ = nullptr;
    QTimer launchTimer_;
};
