/*
 * One list dialog serves two modes: choosing a file of a folder, or naming one to save there.
 * Changes of the row or the name lead to updateOk(), which enables the OK button only while
 * targetPath() gives a path. The static functions create the dialog, run it and return that path;
 * saving also asks before an existing file is taken and shows the dialog again when the operator
 * declines.
 */
#include "events/scheduler/ScheduleFileDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TR.h"
#include "library/playlistfile/PlaylistNames.h"
#include "platform/files/FolderMaking.h"

ScheduleFileDialog::ScheduleFileDialog(Mode mode, const QString& folder, const QString& okCaption,
                                       QWidget* parent)
    : QDialog(parent), mode_(mode), folder_(folder) {
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TR::TRSelectAPlaylistSchedule() + u':', this));
    files_ = new QListWidget(this);
    layout->addWidget(files_);
    name_ = new QLineEdit(this);
    // The field exists in both modes, so the code may use it freely; choosing merely hides it.
    name_->setVisible(mode == Mode::Save);
    layout->addWidget(name_);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(okCaption, QDialogButtonBox::AcceptRole);
    buttons->addButton(TR::TRCancel(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // Picking a row while saving proposes that file's name. An empty text means that no row is
        // current and must not wipe out a typed name.
        if (mode_ == Mode::Save && !text.isEmpty()) name_->setText(text);
        // Needed besides the field's own signal: choosing never changes the field, and setText
        // with the same text emits nothing.
        updateOk();
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click does not go through the OK button, so it has to respect the button's
        // state itself.
        if (ok_->isEnabled()) accept();
    });
    connect(name_, &QLineEdit::textChanged, this, [this] { updateOk(); });
    listFolder();
    // An empty folder sends no signal, so the first state of the button is set here.
    updateOk();
}

void ScheduleFileDialog::listFolder() {
    files_->clear();
    // QDir would take an empty path for the current directory.
    if (folder_.isEmpty()) return;
    QStringList names = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) files_->addItem(PlaylistNames::displayNameFor(name));
}

QString ScheduleFileDialog::targetPath() const {
    const QString name = mode_ == Mode::Save
                             ? name_->text().trimmed()
                             : (files_->currentItem() ? files_->currentItem()->text() : QString());
    if (folder_.isEmpty() || !PlaylistNames::isSafeName(name)) return {};
    // A file already found under the name wins, so its real path is returned. Only otherwise is a
    // path made up from the name, which is how a new file gets its place.
    const QString existing = PlaylistNames::findFile(folder_, name);
    return existing.isEmpty() ? QDir(folder_).filePath(PlaylistNames::fileNameFor(name)) : existing;
}

void ScheduleFileDialog::updateOk() { ok_->setEnabled(!targetPath().isEmpty()); }

QString ScheduleFileDialog::choose(QWidget* over, const QString& folder, const QString& okCaption) {
    ScheduleFileDialog dialog(Mode::Choose, folder, okCaption, over);
    return dialog.exec() == QDialog::Accepted ? dialog.targetPath() : QString();
}

QString ScheduleFileDialog::saveTarget(QWidget* over, const QString& folder,
                                       const QString& proposed) {
    // Done before the dialog is built, because its constructor already lists the folder.
    platform::makeFolders(folder);
    ScheduleFileDialog dialog(Mode::Save, folder, TR::TRSave(), over);
    // Set after construction, so textChanged updates the OK button for the proposed name.
    // Selecting it all lets typing replace it.
    dialog.name()->setText(proposed);
    dialog.name()->selectAll();
    // Declining to replace a file runs the same dialog again with the name still in the field;
    // cancelling the dialog ends the loop with the empty text.
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.targetPath();
        if (!QFileInfo::exists(path)) return path;
        // A saved playlist of that name is replaced only when the operator says so.
        QMessageBox ask(QMessageBox::Warning, TR::TRSave(),
                        QStringLiteral("\u201C%1\u201D ").arg(dialog.name()->text().trimmed()) +
                            TR::TRalreadyExists_DoYouWantToReplaceIt_(),
                        QMessageBox::NoButton, &dialog);
        QPushButton* replace = ask.addButton(TR::TRReplace(), QMessageBox::AcceptRole);
        ask.addButton(TR::TRCancel(), QMessageBox::RejectRole);
        ask.exec();
        // Only the Replace button itself counts as consent; Cancel or Escape leads back to the
        // dialog.
        if (ask.clickedButton() == replace) return path;
    }
    return {};
}
