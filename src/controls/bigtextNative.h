#pragma once
// The shared alert's platform form: the same question in the platform's own message box.
// The message's first paragraph is the headline and the rest the details; buttons are
// added in order and answer by their order as the own form's buttons do.
#include <QString>

namespace bigtextNative {

struct AlertText {
    QString headline;
    QString details;
};

// Splits an alert message at its first blank line (carriage returns count as line ends):
// the headline is the first paragraph, or the next one when the message starts with a blank
// line; the details are everything after the first blank line. The quit question that
// confirms itself explains its countdown in place of the details.
AlertText splitMessage(const QString& message, const QString& okCaption, bool timesOut,
                       int seconds);

}  // namespace bigtextNative
