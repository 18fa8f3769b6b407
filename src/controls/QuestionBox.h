#pragma once
// A question in a message box: a message in plain text, an explanation under it, and two
// buttons, the first the default and the second answering Escape. The caller shows it
// (exec) and reads which button was clicked.
#include <QMessageBox>

class QPushButton;

class QuestionBox final : public QMessageBox {
  public:
    QuestionBox(Icon icon, const QString& message, const QString& explanation,
                const QString& yesCaption, const QString& noCaption, QWidget* parent = nullptr);

    QPushButton* yes() const { return yes_; }
    QPushButton* no() const { return no_; }
    // True when the first button closed it.
    bool answeredYes() const;

  private:
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
};
