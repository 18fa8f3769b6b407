/*
 * Fills a list widget with the saved lists of one kind, keeps each row's path in its item data,
 * and deletes selected entries after a question. The caller sets folderType before calling
 * displayFiles, which reads the folders anew and rebuilds the rows. Selection, name look-up and
 * deletion work from those rows, so a confirmed deletion ends by listing again. The derived
 * dialogs lay the widgets out and decide when the Delete button is enabled.
 */
#include "controls/lists/SavedListDialog.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "controls/ZuListboxBasic.h"
#include "controls/lists/ListDialogMessages.h"
#include "controls/lists/ListDialogsHost.h"
#include "core/TR.h"
#include "platform/TickClock.h"

namespace savedlists {

namespace {
// listsSelect reads the chosen row's path with Qt::UserRole directly, so a change of role must be
// made there too.
constexpr int kPathRole = Qt::UserRole;
constexpr int kRowHeight = 20;
constexpr int kNameIndent = 14;
}  // namespace

SavedListDialog::SavedListDialog(Dialog which, QWidget* parent)
    : QDialog(parent),
      files_(new ZuListboxBasicOf<QListWidget>(this)),
      delete_(new QPushButton(TR::TRDelete(), this)),
      which_(which) {
    files_->setObjectName(QStringLiteral("files"));
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->setAlternatingRowColors(true);
    files_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    files_->setDragDropMode(QAbstractItemView::NoDragDrop);
    files_->defaultRowHeight = kRowHeight;
    delete_->setObjectName(QStringLiteral("delete"));
    delete_->setAutoDefault(false);
    delete_->setEnabled(false);
    connect(delete_, &QPushButton::clicked, this, [this] { delete_Action(); });
}

void SavedListDialog::displayFiles() {
    files_->clear();
    files_->setColumnAlignmentOffset(0, kNameIndent);
    const Listing listing = savedlists::displayFiles(folderType, which_);
    // Without a valid data folder the window keeps its title and controls as they were.
    if (listing.dataFolderValid) {
        // A kind without a title here, such as "logs" in the save dialog, leaves the window title
        // as it is.
        if (const QString t = title(folderType, which_); !t.isEmpty()) setWindowTitle(t);
        kindShown(folderType);
    }
    if (!listing.found()) {
        ListDialogMessages::current().note(this, listing.error);
        return;
    }
    for (const Row& row : listing.rows) {
        auto* item = new QListWidgetItem(row.shown, files_);
        item->setData(kPathRole, row.path);
    }
}

QStringList SavedListDialog::selectedPaths() const {
    QStringList paths;
    for (int r = 0; r < files_->count(); ++r)
        if (files_->item(r)->isSelected()) paths << files_->item(r)->data(kPathRole).toString();
    return paths;
}

QString SavedListDialog::listedFile(const QString& name) const {
    for (int r = 0; r < files_->count(); ++r) {
        const QString path = files_->item(r)->data(kPathRole).toString();
        // Letter case counts in this comparison. A folder listed under the name is passed over,
        // and the search goes on to later rows.
        if (files_->item(r)->text() == name && QFileInfo(path).isFile()) return path;
    }
    return {};
}

int SavedListDialog::selectionIndex() const {
    for (int r = 0; r < files_->count(); ++r)
        if (files_->item(r)->isSelected()) return r;
    return -1;
}

void SavedListDialog::delete_Action() {
    const QStringList paths = selectedPaths();
    if (paths.isEmpty()) return;
    ListDialogsHost& host = Seam<ListDialogsHost>::get();
    host.setSecondaryModalVisible(true);
    if (ListDialogMessages::current().askDelete(this, deleteQuestion(paths))) {
        // The paths are copies taken before the question, because displayFiles destroys the items
        // that held them.
        const QStringList kept = deleteEntries(paths);
        displayFiles();
        if (folderType.compare(QLatin1String("events"), Qt::CaseInsensitive) != 0)
            host.refreshPlaylistsPane();
        if (!kept.isEmpty()) ListDialogMessages::current().stop(this, kept.join(u'\n'));
    }
    host.setSecondaryModalVisible(false);
}

void SavedListDialog::typeAhead(TypeAhead& state, QChar key) {
    const std::int64_t now = platform::ticks();
    // The state outlives the dialog, so an old prefix is dropped here by its deadline. Each key
    // moves the deadline on by 60 ticks.
    if (now > state.jumpmatchClear) state.jumpmatch.clear();
    state.jumpmatchClear = now + 60;
    state.jumpmatch += key;
    files_->clearSelection();
    const QString& typed = state.jumpmatch;
    const auto select = [this](int row) {
        files_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    };
    for (int r = 0; r < files_->count(); ++r)
        if (files_->item(r)->text().left(typed.size()).compare(typed, Qt::CaseInsensitive) == 0)
            return select(r);
    // No row starts with the prefix, so the first row sorting after it is taken. In a list of
    // "Jazz" and "Rock", "m" selects "Rock", while "z" finds nothing and falls to the last row.
    for (int r = 0; r < files_->count(); ++r)
        if (files_->item(r)->text().left(typed.size()).compare(typed, Qt::CaseInsensitive) >= 0)
            return select(r);
    if (files_->count() > 0) select(files_->count() - 1);
}

}  // namespace savedlists
