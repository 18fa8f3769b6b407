/*
 * Puts the preset questions to the operator in blocking Qt dialogs and turns each answer into a
 * plain value. The file panels give a path or nothing; the question boxes are judged after exec()
 * by the button that was clicked, and whatever is not an explicit yes counts as Cancel. message()
 * alone goes through the program's alert service instead of a box of its own.
 */
#include "devices/MidiPresetPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/Seam.h"

namespace {

QString presetFilter() { return QStringLiteral("Kelvara MIDI Preset (*.rizu)"); }

}  // namespace

std::optional<QString> MidiPresetPrompts::saveFile(QWidget* parent, const QString& title,
                                                   const QString& folder,
                                                   const QString& suggested) {
    // Folder and suggested name are joined into one path, so the panel opens in that folder with
    // the name filled in.
    const QString chosen = QFileDialog::getSaveFileName(
        parent, title, folder + QLatin1Char('/') + suggested, presetFilter());
    // Qt reports a cancelled panel as an empty string; as nullopt it cannot be taken for a path. A
    // chosen path goes back just as the panel gave it.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> MidiPresetPrompts::openFile(QWidget* parent, const QString& title,
                                                   const QString& folder) {
    const QString chosen = QFileDialog::getOpenFileName(parent, title, folder, presetFilter());
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

bool MidiPresetPrompts::confirmDelete(QWidget* parent, const QString& caption) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Delete MIDI Preset"));
    box.setText(QStringLiteral("Are you sure you want to delete your custom MIDI preset \u201c") +
                caption + QStringLiteral("\u201d?"));
    box.setInformativeText(QStringLiteral("This cannot be undone."));
    QPushButton* remove = box.addButton(TR::TRDelete(), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Escape or closing the window counts as a click on Cancel, so only the delete button itself
    // confirms.
    return box.clickedButton() == remove;
}

void MidiPresetPrompts::message(QWidget*, const QString& text) {
    // The program's shared alert: it also serves messages of the start-up, when nobody may
    // be at the screen to answer a box of its own.
    Seam<encodedecode::AlertService>::get().dialog(text);
}

bool MidiPresetPrompts::keepOtherCode(QWidget* parent, const QString& explanation) {
    QMessageBox box(parent);
    box.setText(QStringLiteral("Another function is set with the same MIDI code."));
    box.setInformativeText(explanation);
    QPushButton* use =
        box.addButton(QStringLiteral("Use This Code and Clear Other"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(use);
    box.exec();
    // The sense is turned round against the button: a dismissed question answers true, which keeps
    // the other function's code.
    return box.clickedButton() != use;
}

MidiPresetPrompts::CopyAnswer MidiPresetPrompts::copyBuiltIn(QWidget* parent, const QString& text,
                                                             const QString& explanation) {
    QMessageBox box(parent);
    // Window modality holds up only the parent's window and those above it, while exec() still
    // waits here for the answer.
    box.setWindowModality(Qt::WindowModal);
    box.setText(text);
    box.setInformativeText(explanation);
    QPushButton* next = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    QPushButton* fresh = box.addButton(TR::TRNew(), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(next);
    box.exec();
    if (box.clickedButton() == next) return CopyAnswer::Continue;
    if (box.clickedButton() == fresh) return CopyAnswer::New;
    return CopyAnswer::Cancel;
}

void MidiPresetPrompts::guide(QWidget* parent, const QString& text, const QString& explanation,
                              const QString& button) {
    QMessageBox box(parent);
    box.setWindowModality(Qt::WindowModal);
    box.setText(text);
    box.setInformativeText(explanation);
    // As the box's only button it also answers Escape, so there is no second outcome to report.
    box.setDefaultButton(box.addButton(button, QMessageBox::AcceptRole));
    box.exec();
}
