// The saved playlists list: its refill from the folder, the rename by a slow second click,
// the move to the Trash, and the preview of a saved playlist file.
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "controls/ZuListBox.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistNames.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "playlists/pane/SavedPlaylistFolder.h"
#include "playlists/pane/loadlist1.h"

namespace {

QString quoted(const QString& text, const QString& name) {
    QString out = text;
    return out.replace(QLatin1String("%@"), name);
}

// The selected row's name; empty when none is selected.
QString selectedName(const ZuListBox& list) {
    const int row = list.ListIndex();
    return row >= 0 && list.Selected(row) ? list.Cell(row, 0) : QString();
}

}  // namespace

QStringList OpenPlaylistControl::fileRows() const {
    QStringList rows;
    for (int i = 0; i < files_->RowCount(); ++i) rows << files_->Cell(i, 0);
    return rows;
}

void OpenPlaylistControl::savedPlaylistWritten(const QString& name) {
    catchAll("OpenPlaylistControl.savedPlaylistWritten", [&] {
        showKelvaraPlaylists(true);
        if (previewPlaylistName.compare(name, Qt::CaseInsensitive) != 0) return;
        const int row = files_->ListIndex();
        files_->setListIndex(-1);
        files_->setListIndex(row);
    });
}

void OpenPlaylistControl::showKelvaraPlaylists(bool setFocus) {
    catchAll("OpenPlaylistControl.showKelvaraPlaylists", [&] {
        const QString previous = selectedName(*files_);
        const QStringList names = SavedPlaylistFolder::listedNames(host_.playlistsFolder());
        if (SavedPlaylistFolder::rowsDiffer(fileRows(), names)) {
            {
                const QSignalBlocker quiet(files_);
                files_->DeleteAllRows();
                for (const QString& name : names) files_->AddRow({name});
                files_->SortedColumn = 0;
                files_->setColumnSortDirection(0, 1);
            }
            const int row = static_cast<int>(names.indexOf(previous));
            if (!previous.isEmpty() && row >= 0) {
                files_->setListIndex(row);
                files_->setScrollPosition(row - 1);
            } else {
                files_->setScrollPosition(0);
                // The previewed playlist is gone from the list: the selection went with it.
                if (!previous.isEmpty()) files_Change();
            }
        }
        if (setFocus) files_->setFocus(Qt::OtherFocusReason);
        files_->FloatScrollRefresh();
    });
}

// A second click on the same row more than half a second and less than two seconds after
// the first starts editing its name; a double click never does. The clicks are timed by
// their presses' own stamps, so that a double click handled late is still no rename.
void OpenPlaylistControl::files_CellClick(int row) {
    lastRowsClicked.push_back(row);
    while (lastRowsClicked.size() > 2) lastRowsClicked.erase(lastRowsClicked.begin());
    const double now = files_->pressTicks();
    if (row >= 0 && row == lastRowClicked_ && lastClickTicks_ > 0 && now > lastClickTicks_ + 30 &&
        now < lastClickTicks_ + 120) {
        EditPlaylistNameOld = files_->Cell(row, 0);
        editRow_ = row;
        files_->setListIndex(row);
        files_->EditCell(row, 0);
    }
    lastRowClicked_ = row;
    lastClickTicks_ = now;
}

void OpenPlaylistControl::files_CellLostFocus(int row) {
    if (row < 0) row = editRow_;
    editRow_ = -1;
    if (row < 0 || row >= files_->RowCount()) return;
    const QSignalBlocker quiet(files_);
    const auto putBack = [&] { files_->setCell(row, 0, EditPlaylistNameOld); };
    const QString typed = files_->Cell(row, 0);
    if (typed.isEmpty()) return putBack();
    const QString newName = SavedPlaylistFolder::renameTarget(typed);
    files_->setCell(row, 0, newName);
    if (newName == EditPlaylistNameOld) return;
    if (!host_.adminGate()) return putBack();
    using R = SavedPlaylistFolder::RenameOutcome;
    const R outcome =
        SavedPlaylistFolder::rename(host_.playlistsFolder(), EditPlaylistNameOld, newName);
    if (outcome == R::Unchanged) return;
    if (outcome == R::NameTaken) {
        putBack();
        host_.alert(TR::TRAPlaylistWithTheSameNameAlreadyExistsInThePlaylistsFolder_());
        return;
    }
    if (outcome != R::Renamed) {
        putBack();
        host_.alert(TR::TRThePlaylistCouldNotBeRenamedDueToAnError());
        return;
    }
    host_.fixReferences(EditPlaylistNameOld, newName);
    if (previewPlaylistName == EditPlaylistNameOld) previewPlaylistName = newName;
    sortDelayTimer_->start();
}

// By name without regard to letter case, as the folder's names are listed; the selected
// playlist stays selected where it moves to, and is not previewed again for it.
void OpenPlaylistControl::sortDelayTimer_Action() {
    QStringList names = fileRows();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (names == fileRows()) return;
    const QString selected = selectedName(*files_);
    const int top = files_->ScrollPosition();
    const QSignalBlocker quiet(files_);
    files_->DeleteAllRows();
    for (const QString& name : names) files_->AddRow({name});
    if (!selected.isEmpty()) files_->setListIndex(static_cast<int>(names.indexOf(selected)));
    files_->setScrollPosition(top);
    files_->viewport()->update();
}

// Moves the selected playlist to the Trash after the administration check and, unless
// confirmations are off, the question; the row that takes its place is selected.
void OpenPlaylistControl::delete_click() {
    catchAll("OpenPlaylistControl.delete_click", [&] {
        if (!host_.adminGate()) return;
        const QString name = selectedName(*files_);
        const int index = name.isEmpty() ? -1 : files_->ListIndex();
        if (index >= 0) {
            if (!host_.nodialogs() &&
                !host_.confirm(quoted(TR::TRAreYouSureYouWantToDelete_X_(), name), TR::TRDelete()))
                return;
            // To the Trash, not removed for good: with confirmations off one delete key would
            // otherwise lose a saved playlist with no way back. A file that cannot go (a locked
            // file, a read-only folder) stays listed and is told, as the saved-list windows
            // tell it; one already gone has nothing to tell.
            const QString folder = host_.playlistsFolder();
            QString why;
            if (!SavedPlaylistFolder::moveToTrash(folder, name, &why) &&
                !PlaylistNames::findFile(folder, name).isEmpty())
                host_.alert(
                    QStringLiteral("\u201C%1\u201D could not be deleted: %2.").arg(name, why));
        }
        showKelvaraPlaylists(true);
        const int last = files_->RowCount() - 1;
        const int select = index > last ? last : index;
        if (select >= 0) files_->setListIndex(select);
        files_->FloatScrollRefresh();
        files_->FloatScroll->ShowMe();
    });
}

void OpenPlaylistControl::previewPlaylist(const QString& name) {
    catchAll("OpenPlaylistControl.previewPlaylist", [&] {
        previewPlaylistName = name;
        if (reader_->running()) reader_->stop();
        plistMeta.clear();
        if (name.isEmpty()) {
            preview_ = {};
            return;
        }
        const QString folder = host_.playlistsFolder();
        const auto cannotOpen = [&](const char* why) {
            host_.reportLine(
                QStringLiteral("Error: The Playlist \u201C%1\u201D can\u2019t be opened "
                               "becuase %2")
                    .arg(name, QLatin1String(why)));
        };
        if (folder.isEmpty()) return cannotOpen("the Kelvara data folder can not be found.");
        if (!QFileInfo(folder).isDir()) return cannotOpen("the Playlists folder can not be found.");
        if (!PlaylistNames::isSafeName(name))
            return cannotOpen("the filename is not in a valid format.");
        const QString path = PlaylistNames::findFile(folder, name);
        if (path.isEmpty()) {
            // The preview is only ever of the row the operator selected, so the operator is
            // told at once; a load of loadnext with nothing selected is the runner's, which
            // reports a missing file to the logs itself.
            host_.alert(QStringLiteral("The Playlist file \u201C%1\u201D is missing.").arg(name));
            host_.setLoadnext({});
            return;
        }
        PlaylistFileContents contents = readPlaylistFile(path);
        if (!contents.opened) {
            host_.reportLine(QStringLiteral("Error: ") + contents.error);
            return;
        }
        preview_.report.clear();
        host_.previewStarted();
        plistMeta = std::move(contents.items);
    });
}

void OpenPlaylistControl::displayLoadedPreview() {
    catchAll("OpenPlaylistControl.displayLoadedPreview",
             [&] { host_.showPreview(previewPlaylistName, preview_); });
}
