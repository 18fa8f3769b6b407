#pragma once
// The question before categories are removed: what becomes of their tracks (kept without
// the category, removed from the library, or removed with their files moved to the Trash).
// Escape and Ctrl+. cancel. Main thread.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class RemoveCat1 final : public QDialog {
  public:
    explicit RemoveCat1(QWidget* parent = nullptr);

    // 1, 2 or 3 by the option chosen (keep, remove, trash); 0 for Cancel.
    int goRemoveCat(const QString& name, int count);

    QLabel* question() const { return question_; }
    QRadioButton* option(int choice) const;
    QPushButton* action() const { return action_; }
    QPushButton* cancel() const { return cancel_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showCaption();
    QLabel* question_;
    QRadioButton* keep_;
    QRadioButton* remove_;
    QRadioButton* trash_;
    QPushButton* action_;
    QPushButton* cancel_;
};
