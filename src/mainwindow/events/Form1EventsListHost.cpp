/*
 * Passes the events list's questions on to the event engine and its window requests to the
 * preferences window, dropping the latter while that window is not made.
 */
#include "mainwindow/events/Form1EventsListHost.h"

#include <QLabel>

#include "mainwindow/events/Form1Events.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"

namespace {

// The program's preferences window, when it was made.
prefs::PreferencesWindow* preferencesWindow() {
    // The cast gives null when another kind of service sits behind the seam, so callers must test
    // the result.
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    return shell && shell->windowMade() ? &shell->window() : nullptr;
}

}  // namespace

void Form1EventsListHost::hidePreferences() {
    if (prefs::PreferencesWindow* window = preferencesWindow()) window->hide();
}

void Form1EventsListHost::showFileName(const QString& text) {
    if (prefs::PreferencesWindow* window = preferencesWindow())
        window->eventsPage().eventsfilenamedisplay()->setText(text);
}

int Form1EventsListHost::segueCount() { return events_.segueCount(); }

QString Form1EventsListHost::nextCuedCategories() {
    // A record of 0 or below gives an empty string, without asking for categories.
    const std::int64_t next = events_.cuedRecord(1);
    return next > 0 ? events_.categories(next) : QString();
}
