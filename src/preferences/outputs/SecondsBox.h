#pragma once
// A seconds field of the Playback page that says when its text is to be taken: on the
// carriage return (the key still goes on) and when the field loses the focus. It takes a
// number only (digits, one decimal point, a leading minus): a word typed there would be read
// as 0 seconds. As every text field of the program it selects its text when the keyboard
// brings the focus to it before any click did.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "controls/myEditField.h"

class SecondsBox : public myEditField {
    Q_OBJECT
  public:
    SecondsBox(const QString& text, QChar decimalPoint, QWidget* parent) : myEditField(parent) {
        setText(text);
        const QString point = QRegularExpression::escape(QString(decimalPoint));
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^-?\\d*(%1\\d*)?$").arg(point)), this));
    }

  signals:
    void committed(bool byReturn);

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit committed(true);
        myEditField::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        myEditField::focusOutEvent(event);
        emit committed(false);
    }
};
