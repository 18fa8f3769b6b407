#pragma once
// The small modal window that asks for a category's name: a prompt, a field (a typed "/"
// goes in as "-", since a category name never holds one; a pasted text is kept as it is)
// and an action button, enabled while the field is not empty. Escape and Ctrl+. cancel.
// Main thread.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class NameDialog final : public QDialog {
  public:
    explicit NameDialog(QWidget* parent = nullptr);

    // The typed name without trailing blanks; the empty text on Cancel or Escape.
    QString go(const QString& defaultName, const QString& actionCaption, const QString& prompt);

    QLineEdit* field() const { return field_; }
    QPushButton* action() const { return action_; }
    QPushButton* cancel() const { return cancel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* prompt_;
    QLineEdit* field_;
    QPushButton* action_;
    QPushButton* cancel_;
};
