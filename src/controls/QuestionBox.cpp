/*
 * Builds a two-button question whose answer is read from the clicked button once it has closed.
 */
#include "controls/QuestionBox.h"

#include <QPushButton>

QuestionBox::QuestionBox(Icon icon, const QString& message, const QString& explanation,
                         const QString& yesCaption, const QString& noCaption, QWidget* parent)
    : QMessageBox(icon, QStringLiteral("Kelvara"), message, NoButton, parent) {
    // Keeps markup characters in the message from being rendered as rich text.
    setTextFormat(Qt::PlainText);
    setInformativeText(explanation);
    yes_ = addButton(yesCaption, AcceptRole);
    no_ = addButton(noCaption, RejectRole);
    setDefaultButton(yes_);
    setEscapeButton(no_);
}

bool QuestionBox::answeredYes() const { return clickedButton() == yes_; }
