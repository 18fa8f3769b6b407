#pragma once
// The shared import progress window: a task line, two detail lines, a bar (maximum 0 shows a
// busy animation) and Cancel. The import's work runs on a worker, so the window is painted
// by the event loop like any other; a click on Cancel is remembered until the next `showme`
// and the run polls it. It fades in and out. Main thread.
#include <QWidget>

#include "import/ImportRunHost.h"

class QLabel;
class QProgressBar;
class ZuPushButton;

class ImportProgressWindow final : public QWidget, public autoimport::ImportProgress {
  public:
    explicit ImportProgressWindow(QWidget* parent = nullptr);

    void showme() override;
    void hideme() override;
    void updateProgressTask(const QString& task) override;
    void updateProgressDetails(const QString& detail1, const QString& detail2) override;
    void updateProgressMax(int maximum) override;
    void updateProgress(int value) override;
    bool cancelPressed() override;

    bool ImportInProgress() const { return inProgress_; }
    QLabel* StaticText1() const { return task_; }
    QLabel* imptext2() const { return detail1_; }
    QLabel* imptext3() const { return detail2_; }
    QProgressBar* ProgressBar1() const { return bar_; }
    ZuPushButton* waitcancel() const { return cancel_; }

  private:
    void reset();

    QLabel* task_;
    QLabel* detail1_;
    QLabel* detail2_;
    QProgressBar* bar_;
    ZuPushButton* cancel_;
    bool canceled_ = false;
    bool inProgress_ = false;
};
