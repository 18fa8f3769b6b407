/*
 * Answers the Edit items for a single field in two stages. The item's name is first turned into an
 * EditAction; applies then weighs that action against a FieldState snapshot taken from the field,
 * and perform repeats the same test before it acts. No state is kept, so an answer holds only
 * until the field, its selection or the clipboard changes.
 */
#include "app/menus/TextFieldEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <array>

namespace textfieldedit {
namespace {

enum class EditAction { Undo, Cut, Copy, Paste, Clear, SelectAll, None };

struct NamedAction {
    const char* name;
    EditAction action;
};

// A new item needs a row here, a larger count, and a case in applies, performOn and performOnLine.
constexpr std::array<NamedAction, 6> kEditItems{{
    {"EditUndo", EditAction::Undo},
    {"EditCut", EditAction::Cut},
    {"EditCopy", EditAction::Copy},
    {"EditPaste", EditAction::Paste},
    {"EditClear", EditAction::Clear},
    {"EditSelectAll", EditAction::SelectAll},
}};

// The match is exact, so "editcut" gives None, unlike the handler names in MenuCommands.
EditAction actionNamed(const QString& name) {
    for (const NamedAction& item : kEditItems)
        if (name == QLatin1String(item.name)) return item.action;
    return EditAction::None;
}

bool clipboardHasText() {
    // The clipboard may hand back null instead of data, hence the test before hasText.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// What a field offers, read the same way from the three kinds of field.
struct FieldState {
    bool readOnly = false;
    bool secret = false;
    bool undo = false;
    bool selection = false;
    bool empty = true;
};

// A widget of another kind keeps the defaults, which would still let Paste through; applies
// therefore rules such widgets out first.
FieldState stateOf(QWidget* field) {
    FieldState s;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        s.readOnly = line->isReadOnly();
        // Any echo mode but Normal counts, including NoEcho and PasswordEchoOnEdit. The other two
        // field kinds have no echo mode, so secret stays false for them.
        s.secret = line->echoMode() != QLineEdit::Normal;
        s.undo = line->isUndoAvailable();
        s.selection = line->hasSelectedText();
        s.empty = line->text().isEmpty();
    } else if (auto* text = qobject_cast<QTextEdit*>(field)) {
        s.readOnly = text->isReadOnly();
        s.undo = text->document()->isUndoAvailable();
        s.selection = text->textCursor().hasSelection();
        s.empty = text->document()->isEmpty();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        s.readOnly = plain->isReadOnly();
        s.undo = plain->document()->isUndoAvailable();
        s.selection = plain->textCursor().hasSelection();
        s.empty = plain->document()->isEmpty();
    }
    return s;
}

// Serves QTextEdit and QPlainTextEdit, which share these calls without sharing a base class that
// declares them.
template <class Field>
void performOn(Field* field, EditAction action) {
    switch (action) {
        case EditAction::Undo:
            field->undo();
            break;
        case EditAction::Cut:
            field->cut();
            break;
        case EditAction::Copy:
            field->copy();
            break;
        case EditAction::Paste:
            field->paste();
            break;
        case EditAction::Clear:
            // textCursor() returns a copy, but removing through it edits the field's own document.
            // The field's clear() would delete the whole text, not just the selection.
            field->textCursor().removeSelectedText();
            break;
        case EditAction::SelectAll:
            field->selectAll();
            break;
        case EditAction::None:
            break;
    }
}

// Separate from performOn because a line edit has no text cursor object.
void performOnLine(QLineEdit* line, EditAction action) {
    switch (action) {
        case EditAction::Undo:
            line->undo();
            break;
        case EditAction::Cut:
            line->cut();
            break;
        case EditAction::Copy:
            line->copy();
            break;
        case EditAction::Paste:
            line->paste();
            break;
        case EditAction::Clear:
            // Without a selection del() would delete the character after the cursor; perform gets
            // here only when applies has found a selection.
            line->del();
            break;
        case EditAction::SelectAll:
            line->selectAll();
            break;
        case EditAction::None:
            break;
    }
}

}  // namespace

bool isEditItem(const QString& name) { return actionNamed(name) != EditAction::None; }

QWidget* asTextField(QWidget* widget) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
        qobject_cast<QPlainTextEdit*>(widget))
        return widget;
    return nullptr;
}

bool applies(QWidget* field, const QString& name) {
    // Also covers a null field, since qobject_cast of null gives null.
    if (!asTextField(field)) return false;
    const FieldState s = stateOf(field);
    switch (actionNamed(name)) {
        case EditAction::Undo:
            return s.undo && !s.readOnly;
        case EditAction::Cut:
            return s.selection && !s.readOnly && !s.secret;
        case EditAction::Copy:
            return s.selection && !s.secret;
        case EditAction::Paste:
            return !s.readOnly && clipboardHasText();
        case EditAction::Clear:
            // Allowed in a password field, unlike Cut, because the removed text does not reach the
            // clipboard.
            return s.selection && !s.readOnly;
        case EditAction::SelectAll:
            return !s.empty;
        case EditAction::None:
            return false;
    }
    return false;
}

bool perform(QWidget* field, const QString& name) {
    const EditAction action = actionNamed(name);
    // An Edit item that cannot act now still answers true: "EditCut" without a selection changes
    // nothing and returns true, while "FileQuit" returns false.
    if (action == EditAction::None || !applies(field, name)) return action != EditAction::None;
    if (auto* line = qobject_cast<QLineEdit*>(field))
        performOnLine(line, action);
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        performOn(text, action);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        performOn(plain, action);
    return true;
}

}  // namespace textfieldedit
