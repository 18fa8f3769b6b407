/*
 * Two of the choosers open a dialog over the given parent and return the choice as text; the other
 * three return fixed text at once.
 */
#include "mainwindow/events/editor/EventTargetChoosers.h"

#include <QFileDialog>

#include "core/TR.h"
#include "library/events/EventsList.h"
#include "mainwindow/events/editor/PlaylistChoiceDialog.h"

namespace eventeditor {

QString EventTargetChoosers::choosePlaylist(QWidget* parent) {
    PlaylistChoiceDialog chooser(parent);
    return chooser.dialog();
}

QString EventTargetChoosers::chooseEventsFile(QWidget* parent) {
    // A cancelled dialog gives an empty string; otherwise the path of one existing file comes
    // back, folder included.
    return QFileDialog::getOpenFileName(parent, TR::TRSwitchEventsList(),
                                        events::namedEventsFolder().path(),
                                        QStringLiteral("*.evn"));
}

QString EventTargetChoosers::categoryWindow(const QString&, QWidget*) {
    return QStringLiteral("*cancel");
}

QString EventTargetChoosers::breakTrigger(QWidget*) { return {}; }

QString EventTargetChoosers::timeDate(QWidget*) { return {}; }

}  // namespace eventeditor
