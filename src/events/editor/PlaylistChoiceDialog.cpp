/*
 * Shows the saved playlists by display name in a modal list and turns the current row and the
 * randomize box into a prefixed event text. dialog() fills the list anew before each showing, so
 * files added or removed since the last one are taken into account; the randomize box keeps its
 * state. Continue is enabled while the list has a current row, the same row chosen() reads
 * afterwards.
 */
#include "events/editor/PlaylistChoiceDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/editor/EditorWindowLook.h"
#include "library/playlistfile/PlaylistNames.h"
#include "playlists/files/PlaylistsFolder.h"

PlaylistChoiceDialog::PlaylistChoiceDialog(QWidget* parent) : QDialog(parent) {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_SelectPlaylist(), QSize(450, 312));
    QLabel* heading = eventeditor::label(*this, TR::TRSelectAPlaylist_col(), QRect(0, 12, 450, 20));
    heading->setAlignment(Qt::AlignCenter);
    eventeditor::bold(*heading);
    files_ = new QListWidget(this);
    // One unit wider than the window on each side, so the side edges of the list's frame fall
    // outside it.
    files_->setGeometry(-1, 46, 452, 187);
    randomizeIt_ =
        eventeditor::check(*this, TR::TRRandomizePlaylistWhenOpened(), QRect(20, 243, 250, 20));
    buttonCancel_ = eventeditor::button(*this, TR::TRCancel(), QRect(258, 272, 80, 20));
    buttonOK_ = eventeditor::button(*this, TR::TRContinue(), QRect(350, 272, 80, 20));
    buttonOK_->setDefault(true);
    buttonOK_->setEnabled(false);
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when there is no current item, as after the list is cleared.
        catchAll("listsSelect.files.Change", [this, row] { buttonOK_->setEnabled(row >= 0); });
    });
    connect(files_, &QListWidget::itemDoubleClicked, this,
            [this] { catchAll("listsSelect.files.DoubleClick", [this] { accept(); }); });
    connect(buttonOK_, &QPushButton::clicked, this,
            [this] { catchAll("listsSelect.buttonOK.Action", [this] { accept(); }); });
    connect(buttonCancel_, &QPushButton::clicked, this,
            [this] { catchAll("listsSelect.buttonCancel.Action", [this] { reject(); }); });
}

void PlaylistChoiceDialog::list() {
    files_->clear();
    const QString folder = playlistsFolder();
    // An empty path would make QDir read the current directory, so the list is left empty instead.
    if (folder.isEmpty()) return;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The dot is tested by hand because not every platform treats such names as hidden.
    for (const QString& name : names)
        if (!name.startsWith(QLatin1Char('.')))
            files_->addItem(PlaylistNames::displayNameFor(name));
}

// With "Morning" current the result is "Playlist: Morning", or "Randomized Playlist: Morning" when
// the box is checked. The prefixes are fixed and not translated.
QString PlaylistChoiceDialog::chosen() const {
    const QListWidgetItem* item = files_->currentItem();
    if (!item) return {};
    return (randomizeIt_->isChecked() ? QStringLiteral("Randomized Playlist: ")
                                      : QStringLiteral("Playlist: ")) +
           item->text();
}

QString PlaylistChoiceDialog::dialog() {
    list();
    return exec() == QDialog::Accepted ? chosen() : QString();
}
