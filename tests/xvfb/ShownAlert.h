#pragma once
// The program's alert as a probe finds it, in the program's own form or the platform's
// message box: the one shown, its text and the button that answers it. On the main thread.
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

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

}  // namespace shownalert
