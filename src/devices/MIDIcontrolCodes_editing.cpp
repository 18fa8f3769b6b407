// The MIDI mapping window's list editing by hand: cell clicks and double-click editing, the
// type-ahead search, Clear, the console button's key, and the guide that has a built-in
// preset copied before it is edited or learned into.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "controls/ZuBevelButton.h"
#include "core/CatchAll.h"
#include "devices/MIDIcontrolCodes.h"
#include "platform/TickClock.h"

void MIDIcontrolCodes::Midilist_CellClick(int row, int column) {
    clickedRow = row;
    clickedColumn = column;
}

void MIDIcontrolCodes::Midilist_DoubleClick() {
    if (clickedColumn < 2) clickedColumn = 3;  // the label stands for its code
    if (selectedRow() < builtInPresetCount()) {
        helpPreset();
        return;
    }
    if (QTableWidgetItem* item = Midilist->item(clickedRow, clickedColumn)) {
        Midilist->setCurrentItem(item);
        Midilist->editItem(item);
    }
}

bool MIDIcontrolCodes::Midilist_KeyDown(const QString& text, bool shift) {
    QStringList labels;
    labels.reserve(int(mapping_.rows.size()));
    for (const MidiMappingRow& r : mapping_.rows) labels << r.label;
    const int found = typeAhead_.type(labels, text, platform::ticks());
    if (found >= 0) {
        Midilist->selectRow(found);
        Midilist->scrollToItem(Midilist->item(found, 1));
        return true;
    }
    if (shift && text.compare(QStringLiteral("c"), Qt::CaseInsensitive) == 0)
        Console->setVisible(Console->isHidden());
    // Printable keys are used up; Return, Tab, the arrows and Backspace go on to the list.
    return !text.isEmpty() && text.at(0).unicode() > 31;
}

void MIDIcontrolCodes::Midilist_MouseDown() {
    raise();
    activateWindow();
    // A cell's in-place editor keeps the keyboard while it is open.
    QWidget* focused = QApplication::focusWidget();
    const bool editing = focused && focused != Midilist && Midilist->isAncestorOf(focused);
    if (!editing) Midilist->setFocus();
}

void MIDIcontrolCodes::clear_Action() {
    const int row = selectedListRow();
    if (row < 0 || row >= int(mapping_.rows.size())) return;
    mapping_.rows[row].status = mapping_.rows[row].code = QStringLiteral("0");
    showMapping();
    Midilist->selectRow(row);
    updateValues();
}

int MIDIcontrolCodes::selectedListRow() const {
    const QList<QTableWidgetSelectionRange> ranges = Midilist->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void MIDIcontrolCodes::keyPressEvent(QKeyEvent* event) {
    catchAll("MIDIcontrolCodes.KeyDown", [&] {
        if (event->text().compare(QStringLiteral("c"), Qt::CaseInsensitive) == 0)
            Console->setVisible(Console->isHidden());
    });
    QDialog::keyPressEvent(event);
}

void MIDIcontrolCodes::mousePressEvent(QMouseEvent* event) {
    catchAll("MIDIcontrolCodes.MouseDown", [&] {
        Midilist->clearSelection();
        Midilist->setCurrentCell(-1, -1);
        setFocus();
    });
    QDialog::mousePressEvent(event);
}

void MIDIcontrolCodes::helpPreset() {
    const MidiPresetPrompts::CopyAnswer answer = prompts_.copyBuiltIn(
        this,
        QStringLiteral("First let\u2019s create a copy of the built-in \u201c") +
            selectedCaption() + QStringLiteral("\u201d preset."),
        QStringLiteral("You can select a different preset to start from using the Presets popup "
                       "menu, or click \u2018New\u2019 to start fresh."));
    if (answer == MidiPresetPrompts::CopyAnswer::Cancel) {
        MidiLearn->setValue(false);
        return;
    }
    // The new preset's selection runs the menu's change, which turns learning on when the
    // learn button was clicked to get here.
    const int before = selectedRow();
    if (answer == MidiPresetPrompts::CopyAnswer::New)
        catchAll("MIDIcontrolCodes.PresetNew.Action", [this] { PresetNew_Action(); });
    else
        catchAll("MIDIcontrolCodes.PresetDup.Action", [this] { PresetDup_Action(); });
    if (selectedRow() == before) {  // the file panel was cancelled
        MidiLearn->setValue(false);
        return;
    }
    if (MidiLearn->value())
        prompts_.guide(this,
                       QStringLiteral("You can now select each relevant function in the list "
                                      "one-by-one, and press the matching buttons on your "
                                      "controller."),
                       QString(), QStringLiteral("Let\u2019s Go!"));
    else
        prompts_.guide(
            this,
            QStringLiteral("You can now double-click in the list to edit MIDI values manually."),
            QStringLiteral("Alternatively use \u2018MIDI Learn Mode\u2019 to select relevant "
                           "functions in the list and press the matching button on your "
                           "controller."),
            QStringLiteral("OK"));
    Midilist->selectRow(0);
    Midilist->setFocus();
}
