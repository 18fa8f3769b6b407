// The rows of the ambient list: adding, numbering, deleting, clearing, shuffling, and the
// backup file they are kept in.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <numeric>

#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "media/ambient/AmbientHost.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"

void AmbientPlaylistControl::AddRow(Index record, bool select) {
    InsertRow(record, avList_->RowCount(), select);
}

void AmbientPlaylistControl::insertCells(ZuListBox& list, int row, Index record) {
    QStringList cells{QString::number(record), QString::number(row + 1)};
    if (zuDbMod::hasZuData()) {
        const zuDb& db = zuDbMod::zuData();
        cells << db.title(record, 0) << db.artistFull(record, 0)
              << db.displayTime(record, 0, false);
    } else {
        cells << QString() << QString() << QString();
    }
    cells << QStringLiteral("1x");
    list.InsertRow(row, cells);
}

void AmbientPlaylistControl::InsertRow(Index record, int row, bool select) {
    if (record < 0) return;
    if (row == -1) row = avList_->ListIndex();
    const int n = avList_->RowCount();
    row = std::clamp(row, 0, n);
    insertCells(*avList_, row, record);
    if (select) avList_->setListIndex(row);
    // An insertion above the playing row moves it down.
    if (row < n && row <= cuePos) ++cuePos;
    if (row != n) {
        renumberRows(false);
    } else {
        rowsChanged();
    }
}

void AmbientPlaylistControl::renumberRows(bool clearMarks) {
    catchAll("AmbientPlaylistControl.renumberRows", [&] {
        for (int i = 0; i < avList_->RowCount(); ++i) {
            if (!clearMarks && avList_->Cell(i, PositionCell).endsWith(QLatin1Char('>'))) {
                // The playing row shows its new position with its mark.
                avList_->setCell(i, PositionCell, QString::number(i + 1) + QLatin1Char('>'));
                continue;
            }
            avList_->setCell(i, PositionCell, QString::number(i + 1));
        }
    });
    rowsChanged();
}

void AmbientPlaylistControl::DeleteSelected() {
    AmbientListBox* visible = listVisible();
    const int s = visible->ListIndex();
    std::vector<int> gone;
    for (int r = 0; r < avList_->RowCount(); ++r)
        if (avList_->Selected(r)) gone.push_back(r);
    if (gone.empty()) return;
    // Whichever selected row plays, playback stops; rows above the cued row move it up.
    if (std::find(gone.begin(), gone.end(), cuePos) != gone.end() && running_) PlayStop();
    const auto above = std::count_if(gone.begin(), gone.end(), [&](int r) { return r < cuePos; });
    cuePos = std::max(0, cuePos - static_cast<int>(above));
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) avList_->RemoveRow(*it);
    for (int r = avListFiltered_->RowCount() - 1; r >= 0; --r)
        if (avListFiltered_->Selected(r)) avListFiltered_->RemoveRow(r);
    // Numbered (and the filtered view found) again before a row is selected, so the row
    // chosen is the one that now stands there.
    renumberRows(false);
    if (visible->RowCount() > 0)
        visible->setListIndex(std::clamp(s - 1, 0, visible->RowCount() - 1));
}

void AmbientPlaylistControl::ClearPlaylist(bool skipConfirmation) {
    if (!skipConfirmation) {
        if (avList_->RowCount() == 0) return;
        const std::int64_t answer = Seam<encodedecode::AlertService>::get().dialog(
            TR::TRAreYouSureYouWantToClearTheAmbientVideoPlaylist_(), 0, TR::TRClear(), QString(),
            false);
        if (answer == 1) return;
    }
    PlayStop();
    Find(QString(), QString());
    avList_->DeleteAllRows();
    avListFiltered_->DeleteAllRows();
    rowsChanged();
}

void AmbientPlaylistControl::Shuffle(bool skipConfirmation) {
    if (!skipConfirmation && !host_.noDialogs()) {
        const std::int64_t answer = Seam<encodedecode::AlertService>::get().dialog(
            TR::TRAreYouSureYouWantToRandomizeThePlaylist_(), 0, TR::TRRandomize(), QString(),
            false);
        if (answer != 2) return;
    }
    const int n = avList_->RowCount();
    if (n < 2) return;
    Find(QString(), QString());
    std::vector<QStringList> rows;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < kCells; ++c) cells << avList_->Cell(r, c);
        rows.push_back(cells);
    }
    // A uniform permutation from the program's shared generator (Fisher-Yates).
    std::vector<int> from(static_cast<std::size_t>(n));
    std::iota(from.begin(), from.end(), 0);
    encodedecode::Random& random = encodedecode::radman();
    for (int i = n - 1; i > 0; --i) std::swap(from[i], from[random.InRange(0, i)]);
    avList_->DeleteAllRows();
    for (int r = 0; r < n; ++r) {
        QStringList& cells = rows[static_cast<std::size_t>(from[r])];
        cells[PositionCell] = QString::number(r + 1);
        avList_->AddRow(cells);
    }
    // The row played from is still the playing row: left at its old index, the next video
    // would be whichever row the shuffle put after that index, the playing one among them.
    if (const auto at = std::find(from.begin(), from.end(), cuePos); at != from.end())
        cuePos = static_cast<int>(at - from.begin());
    renumberRows(false);
}

std::vector<AmbientPlaylistControl::Index> AmbientPlaylistControl::records() const {
    std::vector<Index> out;
    for (int r = 0; r < avList_->RowCount(); ++r)
        out.push_back(leadingNumber(avList_->Cell(r, RecordCell)));
    return out;
}

bool AmbientPlaylistControl::Save(const QString& fileName) {
    return catchAll(
        "AmbientPlaylistControl.Save",
        [&] {
            const QString name = fileName.isEmpty() ? host_.backupName() : fileName;
            // This write is the backup a pending edit waits for; a save under another name
            // leaves that backup write to come.
            if (name == host_.backupName()) saveSoon_.stop();
            const QString folder = host_.playlistsFolder();
            if (folder.isEmpty() || !QDir(folder).exists() || !zuDbMod::hasZuData()) return false;
            // A library known to be short lacks rows the backup still holds: it stays as it
            // is until the library is whole.
            if (name == host_.backupName() && !zuDbMod::zuData().libraryLoadedWhole()) return false;
            // Only rows with a record are written; the writer leaves out the others.
            std::vector<Index> rows = records();
            std::erase_if(rows, [](Index r) { return r <= 0; });
            const QByteArray bytes = PlaylistFileWriter::ownFileBytes(zuDbMod::zuData(), rows);
            const QString path = QDir(folder).filePath(name);
            const PlaylistSaveResult saved = PlaylistFileWriter::saveWhole(path, bytes);
            if (name == host_.backupName()) tellBackupSave(path, saved);
            if (!saved.ok()) return false;
            // A plain text file to the desktop; its leading "." already keeps it out of sight.
            encodedecode::MacType(QFileInfo(path), QStringLiteral("TEXT"));
            encodedecode::MacCreator(QFileInfo(path), QStringLiteral("ttxt"));
            host_.playlistsFolderChanged();
            return true;
        },
        false);
}

// The backup is written at every change of the list: one that cannot be written (a full or
// read-only disk) is told once per cause, and again after it was written.
void AmbientPlaylistControl::tellBackupSave(const QString& path, const PlaylistSaveResult& saved) {
    if (saved.ok()) {
        if (backupFailures_.succeeded(path))
            Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
                QStringLiteral("The ambient playlist backup is saved again: ") + path);
        return;
    }
    const QString cause =
        QString::number(int(saved.failure)) + u' ' + QString::number(saved.errorCode);
    if (!backupFailures_.isNew(cause, path)) return;
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
        QStringLiteral("The ambient playlist backup could not be saved: ") + saved.message);
}

void AmbientPlaylistControl::rowsChanged() {
    if (finding_) return;
    // The filtered view follows the list, so its rows keep naming the right rows.
    if (!avListFiltered_->isHidden())
        Find(header_->search()->input()->text(), header_->search()->mode);
    saveSoon_.start();
}
