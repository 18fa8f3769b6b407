#pragma once
// The program's alert as a probe finds it, in the program's own form or the platform's
// message box: the one shown, its text and the button that answers it. On the main thread.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtextForm.h"
#include "xvfb/ProbeSteps.h"

namespace shownalert {

inline QWidget* shownAlert() {
    if (auto* own = probesteps::shownWindow<bigtextForm>()) return own;
    return probesteps::shownWindow<QMessageBox>();
}

inline QString alertText(QWidget& alert) {
    if (auto* own = qobject_cast<bigtextForm*>(&alert)) return own->Label1->text();
    auto* box = qobject_cast<QMessageBox*>(&alert);
    return box ? box->text() + u' ' + box->informativeText() : QString();
}

inline QWidget* alertOK(QWidget& alert) {
    if (auto* own = qobject_cast<bigtextForm*>(&alert)) return own->bOK;
    auto* box = qobject_cast<QMessageBox*>(&alert);
    if (!box) return nullptr;
    if (QPushButton* chosen = box->defaultButton()) return chosen;
    return box->buttons().value(0);
}

// The notices shown in the program's own form (those that close themselves among them) that
// say `text`, and all of them closed as the operator closes them.
inline int noticesSaying(const QString& text) {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<bigtextForm*>(top) && top->isVisible() &&
            probesteps::textsOf(top).contains(text))
            ++n;
    return n;
}
inline void closeTheNotices() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<bigtextForm*>(top)) notice->close();
}

}  // namespace shownalert
