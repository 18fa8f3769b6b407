/*
 * Runs the window that joins a music log and a traffic log into a weekday playlist. A change in
 * either path field goes through pathChanged, which lets updateName derive the playlist name and
 * then decides whether Merge is enabled. MergeLogs reads both files, decodes them with the chosen
 * encoding, writes the merged text and empties the fields for the next pair. The name label is
 * shared state: it holds the file name to be written, and while it is empty nothing can be merged.
 */
#include "logging/logmerge/logMerge.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ZuFilePathTextField.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "logging/logmerge/LogMerge.h"
#include "platform/files/FileWriting.h"

namespace logmerge {

namespace {

encodedecode::AlertService& alert() { return Seam<encodedecode::AlertService>::get(); }

// An empty log gives an empty array, while nullopt means that the file could not be opened;
// MergeLogs refuses only the latter.
std::optional<QByteArray> readAll(const QFileInfo& file) {
    QFile log(file.absoluteFilePath());
    if (!log.open(QIODevice::ReadOnly)) return std::nullopt;
    return log.readAll();
}

}  // namespace

void logMerge::showWindow() {
    logMerge window;
    // exec blocks until the window is closed, so the window can live on the stack.
    window.exec();
}

logMerge::logMerge()
    : music_(new ZuFilePathTextField(this)),
      traffic_(new ZuFilePathTextField(this)),
      encoding_(new QComboBox(this)),
      name_(new QLabel(this)),
      date_(new QLabel(this)),
      merge_(new QPushButton(QStringLiteral("Merge"), this)) {
    setWindowTitle(QStringLiteral("Kelvara Log Merge"));
    setModal(true);
    auto* intro = new QLabel(
        QStringLiteral("Drag the log files into the corresponding fields, and click Merge. A new "
                       "playlist will be added to Kelvara matching the day of the week. The "
                       "playlists can be automatically loaded via 7 events; one for each day. "
                       "(e.g. \"12:00 AM, Sun,  Open Playlist: 1-Sunday\")"),
        this);
    intro->setWordWrap(true);
    encoding_->addItems(encodingRows());
    bool numeric = false;
    // The setting is text. Text that is no number, or a number outside the list such as 8 with
    // eight rows, selects the first row.
    const int stored =
        static_cast<int>(encodedecode::resRead(SettingsIds::LogMergeEncoding).toDouble(&numeric));
    encoding_->setCurrentIndex(numeric && stored >= 0 && stored < encoding_->count() ? stored : 0);
    // Connected after the stored row is selected, so opening the window does not write the setting
    // back.
    connect(encoding_, &QComboBox::currentIndexChanged, this, [](int row) {
        catchAll("logMerge.encoding.Change", [&] {
            encodedecode::resWrite(QString::number(row), SettingsIds::LogMergeEncoding, QFileInfo(),
                                   false);
        });
    });
    merge_->setEnabled(false);
    merge_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(merge_, &QPushButton::clicked, this,
            [this] { catchAll("logMerge.Merge.Action", [this] { MergeLogs(); }); });
    // The field is captured by value because the loop variable is gone by the time the signal
    // fires.
    for (ZuFilePathTextField* field : {music_, traffic_})
        connect(field, &ZuFilePathTextField::TextChange, this, [this, field] {
            catchAll("logMerge.path.TextChange", [&] { pathChanged(field); });
        });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Music Log:"), music_);
    form->addRow(QStringLiteral("Traffic Log:"), traffic_);
    form->addRow(QStringLiteral("Text Encoding:"), encoding_);
    form->addRow(QStringLiteral("Kelvara Playlist Name:"), name_);
    // A refusal wider than the field's column wraps under it.
    date_->setWordWrap(true);
    form->addRow(QString(), date_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(merge_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(380, 310);
}

void logMerge::pathChanged(ZuFilePathTextField* field) {
    const auto exists = [](const ZuFilePathTextField* f) {
        return f->file() && f->file()->exists();
    };
    // Must run before the button is set, which depends on the name this leaves in the label.
    updateName(field);
    // A dated music log followed by an undated traffic log leaves the button disabled, since the
    // second change cleared the name.
    merge_->setEnabled(exists(music_) && exists(traffic_) && !name_->text().isEmpty());
}

// The name follows the field that changed last. A name that begins with no valid date gives
// no playlist: a misnamed file must not replace some other day's playlist.
void logMerge::updateName(ZuFilePathTextField* field) {
    // Cleared first, so each early return below leaves no name from an earlier file.
    name_->clear();
    date_->clear();
    if (!field->file() || !field->file()->exists()) return;
    const std::optional<QDate> date = dateOfLogName(field->file()->fileName());
    if (!date) {
        date_->setText(QStringLiteral("The file name begins with no date (MMDDYY)."));
        return;
    }
    // A name beginning with 030724 is read as 7 March 2024 and gives "5-Thursday".
    name_->setText(weekdayPlaylistName(*date));
}

// Every refusal returns before the fields are emptied, so the operator can correct the cause and
// click Merge again.
bool logMerge::MergeLogs() {
    // The method is public and can be called without the button, so it checks the files and the
    // name itself.
    if (!music_->file() || !traffic_->file() || name_->text().isEmpty()) return false;
    // Both logs are in memory before anything is written, so an unreadable log leaves an existing
    // playlist as it was.
    const std::optional<QByteArray> musicBytes = readAll(*music_->file());
    const std::optional<QByteArray> trafficBytes = readAll(*traffic_->file());
    if (!musicBytes || !trafficBytes) {
        // When neither log can be read, the music log is the one named.
        alert().dialog(QStringLiteral("The log “%1” cannot be read.")
                           .arg((musicBytes ? traffic_ : music_)->file()->fileName()));
        return false;
    }
    const int row = encoding_->currentIndex();
    const Merged merged = merge(decode(*musicBytes, row), decode(*trafficBytes, row));

    const QString data = encodedecode::libpath();
    if (data.isEmpty()) {
        alert().dialog(QStringLiteral("There is no data folder to save the playlist in."));
        return false;
    }
    const QString folder = QDir(data).filePath(QStringLiteral("Playlists"));
    // mkpath also succeeds when the folder is already there.
    QDir().mkpath(folder);
    const QString name = name_->text();
    const QString path = QDir(folder).filePath(name);
    // The playlist is written as UTF-8 whatever encoding was chosen; that choice applies to
    // reading the logs.
    const platform::WriteResult written =
        platform::writeFileAtomically(path, playlistText(merged).toUtf8());
    if (!written.ok()) {
        alert().dialog(written.message);
        return false;
    }
    // The type belongs to the file on disk, so it is set once the write has succeeded.
    encodedecode::MacType(QFileInfo(path), QStringLiteral("TEXT"));
    QString done =
        QStringLiteral("Done!\n\nThe playlist “") + name + QStringLiteral("” was saved.");
    // Lines with an unreadable time are in the saved playlist too; the message lists them so that
    // their position can be checked.
    if (!merged.unreadTimes.isEmpty())
        done += QStringLiteral("\n\n") + unreadTimesText(merged.unreadTimes);
    alert().dialog(done);
    // With the name and both files gone, a second call returns false until new logs are dropped.
    name_->clear();
    music_->setFile(std::nullopt);
    music_->clear();
    traffic_->setFile(std::nullopt);
    traffic_->clear();
    merge_->setEnabled(false);
    return true;
}

}  // namespace logmerge
