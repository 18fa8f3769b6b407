#pragma once
// The sharing dialog: asks for the music library's XML file to be shared, with the four steps
// that do it, until the operator presses OK; "More Help..." opens the product's page on
// sharing that file and shows the dialog again.
#include <QString>
#include <functional>

class QuestionBox;

namespace autoimport {

// `message` empty: "Please allow iTunes to share its library.".
void XMLEnableDialog(const QString& message);

// The four steps under the message, joined by carriage returns.
QString sharingSteps();

// Tests answer each showing themselves: true for OK, false for "More Help...".
void setSharingAnswerForTesting(std::function<bool(QuestionBox&)> answer);

}  // namespace autoimport
