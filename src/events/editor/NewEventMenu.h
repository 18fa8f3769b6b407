#pragma once
// The New Event menu: the fourteen action kinds in their order, with separators after the
// second and the seventh. The chosen kind's text opens the editor (EventEditor::dialog).
#include <QPoint>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace eventeditor {

// The kind texts in menu order; an empty text stands for a separator.
QStringList newEventKinds();
// Fills a menu with the kinds (its actions carry the kind text as their data).
void fillNewEventMenu(QMenu& menu);
// Shows the menu at a point and gives the chosen kind, or the empty text.
QString askNewEventKind(QWidget* parent, const QPoint& at);

}  // namespace eventeditor
