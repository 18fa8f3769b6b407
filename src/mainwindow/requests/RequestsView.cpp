/*
 * Goes by the button's state alone to choose between switching on and switching back, and keeps
 * only the name of the view that was left.
 */
#include "mainwindow/requests/RequestsView.h"

namespace {

bool sameView(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

void RequestsView::showRequests() {
    if (p_.buttonOn())
        p_.showRows(p_.requests());
    else
        requests_click();
}

void RequestsView::requests_click() {
    if (!p_.buttonOn()) {
        // Has to be read before the switch: afterwards the pane reports "library", and the second
        // click could no longer find its way back.
        lastView_ = p_.currentView();
        p_.swapLeftDisplay(QStringLiteral("requests"), true, true);
        if (!sameView(p_.currentView(), "library")) return;  // the pane refused the switch
        p_.focusWindow();
        p_.setButtonOn(true);
        p_.showRows(p_.requests());
        return;
    }
    if (sameView(lastView_, "library")) {
        p_.swapLeftDisplay(QStringLiteral("library"), false, false);
        p_.refillPane();
        p_.setButtonOn(false);
        return;
    }
    p_.swapLeftDisplay(lastView_, true, false);
    if (p_.currentView().compare(lastView_, Qt::CaseInsensitive) == 0) p_.setButtonOn(false);
}
