#include "events/editor/EventTargetChoosers.h"

#include <QFileDialog>

#include "core/TR.h"
#include "events/editor/PlaylistChoiceDialog.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "library/events/EventsList.h"
#include "library/seams/CategoryEditorUi.h"
#include "tools/selectTimeDate.h"

namespace eventeditor {

QString EventTargetDialogs::choosePlaylist(QWidget* parent) {
    PlaylistChoiceDialog chooser(parent);
    return chooser.dialog();
}

QString EventTargetDialogs::chooseEventsFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, TR::TRSwitchEventsList(),
                                        events::namedEventsFolder().path(),
                                        QStringLiteral("*.evn"));
}

QString EventTargetDialogs::categoryWindow(const QString& mode, QWidget*) {
    return Seam<CategoryEditorUi>::get().catdialog(mode, 0, {});
}

// The break trigger window, modal; its Continue hands back the action text.
QString EventTargetDialogs::breakTrigger(QWidget*) {
    return triggers::addEventInsertBreakSerial::instance().dialog();
}

QString EventTargetDialogs::timeDate(QWidget* parent) { return selectTimeDate::dialog(parent); }

}  // namespace eventeditor
