/*
 * Shows the request and its steps in a question box, again and again until the answer is yes; any
 * other answer opens the help page first. A function set by a test takes the place of the box's
 * own event loop.
 */
#include "import/XMLEnableDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QUrl>

#include "controls/QuestionBox.h"
#include "core/CatchAll.h"
#include "tools/ProductSite.h"

namespace autoimport {

namespace {

// The one slot for the test's answer. While it is empty, ask() runs the real dialog.
std::function<bool(QuestionBox&)>& answerForTesting() {
    static std::function<bool(QuestionBox&)> answer;
    return answer;
}

bool ask(QuestionBox& box) {
    if (answerForTesting()) return answerForTesting()(box);
    box.exec();
    return box.answeredYes();
}

}  // namespace

QString sharingSteps() {
    return QStringList{QStringLiteral("➊ Open iTunes Preferences"),
                       QStringLiteral("➋ Click the Advanced tab"),
                       QStringLiteral("➌ Check the ‘Share iTunes Library XML...’ checkbox"),
                       QStringLiteral("➍ Close the iTunes Preferences window")}
        .join(QChar(13));
}

void XMLEnableDialog(const QString& message) {
    catchAll("iTunesLibrary.XMLEnableDialog", [&] {
        const QString request = message.isEmpty()
                                    ? QStringLiteral("Please allow iTunes to share its library.")
                                    : message;
        for (;;) {
            // Built anew for each showing, so its parent is the window active at that moment.
            QuestionBox box(QMessageBox::Critical, request, sharingSteps(), QStringLiteral("OK"),
                            QStringLiteral("More Help..."), QApplication::activeWindow());
            box.setWindowTitle(QStringLiteral("Share iTunes Library"));
            if (ask(box)) return;
            productsite::showPage(productsite::page(QStringLiteral("/faq-library-xml")));
        }
    });
}

// Passing an empty function brings the real dialog back.
void setSharingAnswerForTesting(std::function<bool(QuestionBox&)> answer) {
    answerForTesting() = std::move(answer);
}

}  // namespace autoimport
