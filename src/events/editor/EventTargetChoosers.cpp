#include "events/editor/EventTargetChoosers.h"

#include "controls/lists/listsSelect.h"
#include "core/TR.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "library/seams/CategoryEditorUi.h"
#include "tools/selectTimeDate.h"

namespace eventeditor {

// The list chooser of the saved playlists; its choice composes the event's text.
QString EventTargetDialogs::choosePlaylist(QWidget* parent) {
    if (savedlists::listsSelect::dialog(parent, QStringLiteral("playlists"), TR::TRContinue())
            .isEmpty())
        return {};
    return savedlists::listsSelect::instance().myevent;
}

QString EventTargetDialogs::chooseEventsFile(QWidget* parent) {
    return savedlists::listsSelect::dialog(parent, QStringLiteral("events"), TR::TRContinue());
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
