// The event editor as the program opens it from the Events page of the preferences: asked
// for its track, an Insert Track event puts the preferences away while the track window
// floats over the main window, and brings them back with the events list focused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "core/TR.h"
#include "core/UiServices.h"
#include "events/editor/EventEditorOpener.h"
#include "events/editor/InsertTrackDialog.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"

namespace {

using EventEditorProgram = ShownProgram;

InsertTrackDialog* shownTrackWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<InsertTrackDialog*>(top); window && window->isVisible())
            return window;
    return nullptr;
}

TEST_F(EventEditorProgram, AskingForTheTrackPutsThePreferencesAwayUntilTheEditorIsDone) {
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::PreferencesWindow& preferences = shell->window();
    preferences.showMe(prefs::pageTitle(prefs::Page::Events), false);
    ASSERT_TRUE(waitUntil([&] { return preferences.isVisible(); }, 30000));

    bool asked = false, preferencesShown = true;
    QTimer answer;
    // The track window runs its own loop inside the opening: answer it from there.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        InsertTrackDialog* window = shownTrackWindow();
        if (!window) return;
        answer.stop();
        asked = true;
        preferencesShown = preferences.isVisible();
        window->Cancel()->click();
    });
    answer.start(20);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] {
        if (InsertTrackDialog* window = shownTrackWindow()) window->Cancel()->click();
    });
    limit.start(20000);
    Seam<eventeditor::EventEditorOpener>::get().openEventEditor(TR::TRInsertTrack(), -1);
    ASSERT_TRUE(asked);
    EXPECT_FALSE(preferencesShown) << "the preferences stay away while the track is asked for";
    EXPECT_TRUE(preferences.isVisible());
    EXPECT_TRUE(waitUntil(
        [&] { return preferences.focusWidget() == preferences.eventsPage().EventList(); }, 30000));
}

}  // namespace
