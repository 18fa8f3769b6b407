#pragma once
// The closing steps of the main window's opening (form1_launch.cpp), added to the opening's
// step list after the window placement.
#include <QLoggingCategory>
#include <cstdint>
#include <functional>

class form1;

using AddOpenStep = std::function<void(std::int64_t part, std::function<void()> body)>;

void addLaunchSteps(form1& window, const AddOpenStep& step);

// Shows the main window (full screen when the placement asked for it): the splash window's
// hand-over, or the opening's end when that step did not run.
void showMainWindow(form1& window);

// Says "main window painted" in the start-up report once the window's first paint has ended.
void reportFirstPaint(form1& window);

// The decks on screen, for the start-up report.
int visibleDecks(const form1& window);

// The start-up report (QT_LOGGING_RULES="kelvara.startup.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
