#pragma once
// The Set Key sheet: asks for one key press and answers the key text, "none" (the None
// button) or "cancel" (Cancel, Escape or Command-"."; Command is Control here). The grave
// accent and the tilde are never keys: the grave accent key is the pads' hot-key modifier.
// A fresh sheet for every use, modal on its parent. Main thread only.
#include <QDialog>
#include <QString>

class QKeyEvent;
class QLineEdit;

class setKey final : public QDialog {
    Q_OBJECT
  public:
    explicit setKey(QWidget* parent = nullptr);

    // Shows the sheet on `parent` and waits for its answer; the empty text after a failure.
    static QString dialog(QWidget* parent);

    // The answer of one key press; the empty text leaves the sheet open.
    static QString answerFor(int key, const QString& text, Qt::KeyboardModifiers modifiers);

    QString thekey;
    QLineEdit* EditField1() const { return field_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finish(const QString& answer);
    QLineEdit* field_ = nullptr;
};
