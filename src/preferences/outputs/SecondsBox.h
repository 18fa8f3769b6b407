#pragma once
// A seconds field of the Playback page that says when its text is to be taken: on the
// carriage return (the key still goes on) and when the field loses the focus.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

class SecondsBox : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    void committed(bool byReturn);

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit committed(true);
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        emit committed(false);
    }
};
