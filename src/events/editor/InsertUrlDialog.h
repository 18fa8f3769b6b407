#pragma once
// The Insert URL dialog: asks for the address of a stream, a podcast feed or a media file.
// It tests only the address's form (a scheme before "://", one of eight schemes) and gives it
// back trimmed; it never opens the address. One window serves every use, so the field keeps
// the last text between showings.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class InsertUrlDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit InsertUrlDialog(QWidget* parent = nullptr);

    // Shows the window modally; the trimmed address after Continue, else the empty text.
    QString dialog();

    // Continue's check: the trimmed text when its form passes, else the message that says why
    // (`error` set).
    static QString checkedUrl(const QString& text, QString* error);

    QLineEdit* EditField1() const { return EditField1_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }
    // "OK" after an accepted Continue, "Cancel" after a cancel.
    QString buttonPush() const { return buttonPush_; }

    void PushButton1_Action();
    void PushButton2_Action();

  private:
    void EditField1_TextChange();

    QLineEdit* EditField1_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QLabel* StaticText2_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QString buttonPush_;
};
