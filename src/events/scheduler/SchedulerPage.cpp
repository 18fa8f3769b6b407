/*
 * Connects the schedule list, the category palette and the buttons with the schedule file and the
 * host. User actions change rows_ or options_, after which scheduleRefresh() recomputes the
 * derived cells and total, or showEndOptions() redraws the loop and autoload controls, and
 * setDirty() records that there is something to save. Operations that replace the schedule ask
 * saveChanges() first and stop when it returns true. In saveChanges() and saveScheduleFile() true
 * means "stop" or "failed", and it is also their result after an exception. The palette must be
 * filled before the schedule is refreshed, because category lengths are taken from its entries.
 */
#include "events/scheduler/SchedulerPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "controls/SkinColor.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerCategoryModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "library/playlistfile/PlaylistNames.h"
#include "library/schedule/ScheduleFile.h"
#include "library/zuDb.h"

namespace {

// Passed to scheduleOpen() in place of a name to have the user choose the file.
const QString kDialog = QStringLiteral("*dialog");
const QString kUntitledProposal = QStringLiteral("My Playlist Schedule");

QString emptyLengthText() { return TR::TRApprox_Length() + QLatin1String(": 0:00"); }

QPushButton* button(QWidget* parent, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    // In a dialog, a focused button with this property would take over the Enter key from the
    // default button, Save.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The host is kept by reference and must outlive the page. createControls() has to run first,
// because the later steps use the widgets and models it makes.
SchedulerPage::SchedulerPage(SchedulerHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    createControls();
    connectControls();
    setHeadings();
    showEndOptions();
    setDirty(false);
    setScheduleTitle({});
}

SchedulerPage::~SchedulerPage() = default;

// ---- Controls ----

void SchedulerPage::createControls() {
    rows_ = new ScheduleListModel(this);
    categoryRows_ = new SchedulerCategoryModel(this);
    schedule_ = new ScheduleListView(this);
    schedule_->setObjectName(QStringLiteral("schedule"));
    schedule_->setModel(rows_);
    categories_ = new SchedulerCategoryView(this);
    categories_->setObjectName(QStringLiteral("categories"));
    categories_->setModel(categoryRows_);
    // The user cannot drag the column borders; fitColumns() alone sets the widths.
    schedule_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    categories_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    heading_ = new QLabel(this);
    approxLength_ = new QLabel(emptyLengthText(), this);
    autoloadDisplay_ = new QLabel(this);
    new_ = button(this, TR::TRNew());
    open_ = button(this, TR::TROpen());
    save_ = button(this, TR::TRSave());
    save_->setDefault(true);
    addTrack_ = button(this, TR::TRInsertTrack());
    addUrl_ = button(this, TR::TRInsertURL());
    addBreak_ = button(this, TR::TRInsertBreak());
    categorySettings_ = button(this, TR::TRCategorySettings_ell());
    scheduleNow_ = button(this, TR::TRScheduleNow());
    scheduleNow_->setEnabled(false);
    autoloadSet_ = button(this, TR::TRSet());
    QFont small = autoloadSet_->font();
    small.setPointSize(9);
    autoloadSet_->setFont(small);
    loop_ = new QCheckBox(TR::TRLoopPlaylistSchedule(), this);
    autoload_ = new QCheckBox(TR::TRAuto_LoadPlaylistWhenThisEnds(), this);

    auto* files = new QHBoxLayout;
    files->addWidget(heading_, 1);
    files->addWidget(new_);
    files->addWidget(open_);
    files->addWidget(save_);
    auto* adders = new QHBoxLayout;
    adders->addWidget(addTrack_);
    adders->addWidget(addUrl_);
    adders->addWidget(addBreak_);
    adders->addStretch(1);
    adders->addWidget(approxLength_);
    auto* autoloadRow = new QHBoxLayout;
    autoloadRow->addWidget(autoload_);
    autoloadRow->addWidget(autoloadSet_);
    autoloadRow->addWidget(autoloadDisplay_, 1);
    auto* grid = new QGridLayout(this);
    grid->addLayout(files, 0, 0, 1, 2);
    grid->addWidget(schedule_, 1, 0);
    grid->addWidget(categories_, 1, 1);
    grid->addLayout(adders, 2, 0);
    grid->addWidget(categorySettings_, 2, 1);
    grid->addWidget(loop_, 3, 0);
    grid->addLayout(autoloadRow, 4, 0);
    grid->addWidget(scheduleNow_, 4, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
}

void SchedulerPage::connectControls() {
    // A drop of schedule rows on the palette and the delete keys in the list share one path,
    // scheduleDeleteRow(), which works on the list's selection.
    rows_->setDropHandler(
        [this](const QMimeData& data, int row) { schedule_DropObject(data, row); });
    categoryRows_->setScheduleDropHandler([this] { scheduleDeleteRow(); });
    schedule_->setDeleteAction([this] { scheduleDeleteRow(); });
    // These two signals cover single rows. setRows(), clear() and move() reset the model without
    // sending them, which is why scheduleRefresh() sets the button as well.
    connect(rows_, &QAbstractItemModel::rowsInserted, this,
            [this] { scheduleNow_->setEnabled(rows_->count() > 0); });
    connect(rows_, &QAbstractItemModel::rowsRemoved, this,
            [this] { scheduleNow_->setEnabled(rows_->count() > 0); });
    // A sort by a heading is the schedule's new order: renumbered, and a change to save.
    connect(rows_, &QAbstractItemModel::layoutChanged, this, [this] {
        // The refresh reports its edits as dataChanged and not as layoutChanged, so it does not
        // call this handler again.
        scheduleRefresh();
        setDirty(true);
    });
    connect(categories_, &QAbstractItemView::doubleClicked, this,
            [this] { categories_DoubleClick(); });
    connect(open_, &QPushButton::clicked, this, [this] { openSchedule_Action(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveSchedule_Action(); });
    connect(new_, &QPushButton::clicked, this, [this] { schedulerNew_Action(); });
    connect(addTrack_, &QPushButton::clicked, this, [this] { AddTrack_Action(); });
    connect(addUrl_, &QPushButton::clicked, this, [this] { AddURL_Action(); });
    connect(addBreak_, &QPushButton::clicked, this, [this] { AddBreak_Action(); });
    connect(scheduleNow_, &QPushButton::clicked, this, [this] { ScheduleNow_Action(); });
    // clicked comes from the user and is not sent by setChecked(), so redrawing the boxes in
    // showEndOptions() does not run these actions.
    connect(loop_, &QCheckBox::clicked, this, [this](bool on) { LoopPlaylist_Action(on); });
    connect(autoload_, &QCheckBox::clicked, this, [this](bool on) { autoloadenable_Action(on); });
    connect(autoloadSet_, &QPushButton::clicked, this, [this] { autoloadPlaylistSet_click(); });
    connect(categorySettings_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.CategorySettingsButt.Action", [&] { host_.categorySettings(); });
    });
}

void SchedulerPage::setHeadings() {
    rows_->setHeadings({QStringLiteral("#"), TR::TRCategory() + u'/' + TR::TRTrack(),
                        TR::TRRotation(), TR::TRTime(), QString()});
    categoryRows_->setHeadings({TR::TRCategory(), TR::TRCount(), QString()});
}

namespace {

// The width a heading needs to show whole, with the arrow its column draws while the list is
// sorted by it.
int headingWidth(const QTableView& view, int column) {
    const QHeaderView* header = view.horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.text = view.model()->headerData(column, Qt::Horizontal).toString();
    // Room for the arrow is always counted in, so a column keeps its width when the sorting moves
    // to another heading.
    option.sortIndicator = QStyleOptionHeader::SortDown;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, {}, header).width();
}

// The columns at their shares of the list's width, the last one hidden; a column too narrow
// for its heading takes the room it needs from the text column.
void fitColumnShares(QTableView& view, std::initializer_list<int> percents, int textColumn) {
    const int width = view.viewport()->width();
    std::vector<int> widths;
    for (int p : percents) widths.push_back(width * p / 100);
    // The last share belongs to the hidden column, which neither needs room for a heading nor
    // gives any.
    const int hidden = static_cast<int>(widths.size()) - 1;
    for (int c = 0; c < hidden; ++c) {
        const int short_ = headingWidth(view, c) - widths[std::size_t(c)];
        if (c == textColumn || short_ <= 0) continue;
        // What one column gains the text column loses, so the sum stays the same. In a list 400
        // wide, 12% is 48 and 57% is 228; if the first heading needs 60, the columns become 60 and
        // 216.
        widths[std::size_t(c)] += short_;
        widths[std::size_t(textColumn)] -= short_;
    }
    for (int c = 0; c <= hidden; ++c) view.setColumnWidth(c, widths[std::size_t(c)]);
    view.setColumnHidden(hidden, true);
}

}  // namespace

// Column widths: the schedule's "12%,57%,19%,12%,0", the palette's "75%,25%,0", with every
// heading whole.
void SchedulerPage::fitColumns() {
    fitColumnShares(*schedule_, {12, 57, 19, 12, 0}, 1);
    fitColumnShares(*categories_, {75, 25, 0}, 0);
}

void SchedulerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void SchedulerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimized window
    // is restored. It is no change to this page, so nothing is refreshed.
    if (!event->spontaneous()) pageShown();
}

void SchedulerPage::pageShown() {
    catchAll("zaRorur.TabPanel1.Change", [&] {
        fitColumns();
        // Comes before the file is opened: the refresh inside scheduleOpen() needs the palette's
        // entries to work out category times.
        scheduleCatRefresh();
        // The flag is set before the file is opened, so the last schedule is tried once, even if
        // opening fails. Later visits just refresh the palette.
        if (std::exchange(shownBefore_, true)) return;
        scheduleOpen(encodedecode::resRead(SettingsIds::LastScheduleFile));
    });
}

std::vector<int> SchedulerPage::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : schedule_->selectionModel()->selectedRows())
        rows.push_back(i.row());
    // The selection model promises no order. scheduleDeleteRow() relies on ascending rows, both
    // for the first one and for deleting from the bottom up.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SchedulerPage::selectOnly(const std::vector<int>& rows) {
    QItemSelection selection;
    for (int r : rows) {
        // Rows that don't exist are left out, so callers may pass an index computed from an
        // earlier state of the list.
        if (r < 0 || r >= rows_->count()) continue;
        selection.select(rows_->index(r, 0), rows_->index(r, ScheduleListModel::ColumnCount - 1));
    }
    schedule_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Puts the current row, where the arrow keys continue, on the first selected one. NoUpdate
    // leaves the selection just made as it is.
    if (!rows.empty() && rows.front() >= 0 && rows.front() < rows_->count())
        schedule_->selectionModel()->setCurrentIndex(rows_->index(rows.front(), 0),
                                                     QItemSelectionModel::NoUpdate);
}

// ---- Title and unsaved changes ----

void SchedulerPage::setDirty(bool dirty) {
    catchAll("zaRorur.setDirty", [&] {
        isDirty_ = dirty;
        // The window's unsaved-changes mark, where its title has the place for it.
        if (window()->windowTitle().contains(QLatin1String("[*]")))
            window()->setWindowModified(dirty);
        // Save is available exactly while there are unsaved changes.
        save_->setEnabled(dirty);
    });
}

void SchedulerPage::setScheduleTitle(const QString& title) {
    catchAll("zaRorur.setScheduleTitle", [&] {
        scheduleTitle_ = title;
        heading_->setText(title.isEmpty() ? TR::TRPlaylistSchedule()
                                          : TR::TRPlaylistSchedule() + QLatin1String(": ") + title);
    });
}

// ---- The schedule file ----

bool SchedulerPage::saveScheduleFile(const QString& path) {
    // Returns true on failure, after telling the user, and false once the file is written. An
    // exception also gives true, so the caller keeps the schedule marked as unsaved.
    return catchAll(
        "zaRorur.saveScheduleFile",
        [&] {
            zuDb* db = host_.library();
            // Without a library there is no file header to write, so that case is reported like
            // any other error.
            if (path.isEmpty() || !db) {
                host_.showMessage(this, TR::TRCouldNotSaveTheFileBecauseOfAnError_());
                return true;
            }
            const QByteArray header = db->playlistFormatOutputWithEncoding(std::nullopt, 0, 0);
            const PlaylistSaveResult saved = ScheduleFile::save(
                path, ScheduleFile::bytes(header, rows_->rows(), options_.ending()));
            if (!saved.ok()) {
                // Picks the message: if a file already stands at the path, it could not be
                // replaced; otherwise it could not be created. The check on disk also covers
                // failures whose code does not say which.
                const bool existing =
                    saved.failure == PlaylistSaveResult::Failure::CannotCreateExisting ||
                    QFileInfo::exists(path);
                host_.showMessage(this, existing
                                            ? TR::TRCouldNotReplaceTheFileBecauseItIsBusyOrLocked_()
                                            : TR::TRCouldNotSaveTheFileBecauseOfAnError_());
                return true;
            }
            // Sent after a successful write only, since the receiver reads the new file.
            host_.playlistWritten(QFileInfo(path).fileName());
            return false;
        },
        true);
}

void SchedulerPage::scheduleOpen(const QString& name) {
    catchAll("zaRorur.scheduleOpen", [&] {
        // When changes were pending and the user goes on, saveChanges() has already emptied the
        // list, so cancelling the chooser below leaves an empty schedule.
        if (saveChanges()) return;
        QString path;
        if (name == kDialog) {
            path = host_.chooseSchedule(this, TR::TROpen());
            if (path.isEmpty()) return;
            if (!QFileInfo(path).isFile()) {
                host_.showMessage(this,
                                  TR::TRMissingFile_col() + u' ' + QFileInfo(path).fileName());
                return;
            }
        } else {
            // A name from the settings or a caller never leaves the folder.
            path = PlaylistNames::findFile(host_.playlistsFolder(), name);
            // A name that is empty or matches no file ends quietly. This is the normal course at
            // the first show when no schedule is remembered or its file is gone.
            if (name.isEmpty() || path.isEmpty()) return;
        }
        // The wait window comes up once the file is open; playback is served every 100 lines.
        ScheduleFile::ReadPace pace;
        pace.opened = [this] { host_.showWait(); };
        pace.everyHundredLines = [this] { host_.tick(); };
        const ScheduleFileContents read = ScheduleFile::read(path, host_.playlistsFolder(), pace);
        // Up to here nothing on the page has been replaced, so a file that cannot be read leaves
        // the rows, title and end options as they were.
        if (!read.opened) {
            host_.showMessage(this, read.error);
            return;
        }
        rows_->setRows(read.rows);
        options_.restore(read.ending);
        showEndOptions();
        const QString fileName = QFileInfo(path).fileName();
        // Only the file name is remembered; pageShown() looks it up in the playlists folder again
        // in the next session.
        encodedecode::resWrite(fileName, SettingsIds::LastScheduleFile, QFileInfo(), true);
        // Numbers, times and rotations are worked out anew from the current library and palette,
        // whatever the file held.
        scheduleRefresh();
        host_.hideWait();
        setScheduleTitle(PlaylistNames::displayNameFor(fileName));
        // The rows now match the file, so this comes after all the steps that fill the page.
        setDirty(false);
    });
}

// A failure inside abandons the caller's operation rather than discard unsaved changes.
bool SchedulerPage::saveChanges() {
    return catchAll(
        "zaRorur.saveChanges",
        [&] {
            // With nothing to save the caller goes on, and the rows stay until the caller replaces
            // them.
            if (!isDirty_) return false;
            // The question may come up while the window is hidden or behind others, so the
            // schedule it concerns is brought forward first.
            window()->show();
            window()->raise();
            switch (host_.askSaveChanges(this)) {
                case SchedulerHost::SaveAnswer::Cancel:
                    return true;
                case SchedulerHost::SaveAnswer::Save:
                    saveSchedule_Action();
                    // saveSchedule_Action() returns nothing, so the flag tells how it went: it is
                    // still set when the user cancelled the save sheet or the write failed, and
                    // then the caller must stop.
                    if (isDirty_) return true;
                    break;
                case SchedulerHost::SaveAnswer::DontSave:
                    setDirty(false);
                    break;
            }
            // Reached after a successful save and after "don't save" alike, but not after Cancel.
            emptyDocument();
            return false;
        },
        true);
}

// The prompt's end: no rows, no title; the end-of-schedule choice stays.
void SchedulerPage::emptyDocument() {
    rows_->clear();
    setScheduleTitle({});
    approxLength_->setText(emptyLengthText());
}

void SchedulerPage::openSchedule_Action() { scheduleOpen(kDialog); }

void SchedulerPage::saveSchedule_Action() {
    catchAll("zaRorur.saveSchedule.Action", [&] {
        const QString proposed = scheduleTitle_.isEmpty() ? kUntitledProposal : scheduleTitle_;
        const QString path = host_.chooseSaveTarget(this, proposed);
        // Either way out leaves the schedule dirty, which saveChanges() depends on.
        // saveScheduleFile() has already shown its own message.
        if (path.isEmpty() || saveScheduleFile(path)) return;
        setDirty(false);
        setScheduleTitle(PlaylistNames::displayNameFor(QFileInfo(path).fileName()));
    });
}

void SchedulerPage::schedulerNew_Action() {
    catchAll("zaRorur.schedulerNew.Action", [&] {
        if (saveChanges()) return;
        // Must come after saveChanges(), because a save made there still writes the old end
        // options into the file.
        options_.resetToLoop();
        showEndOptions();
        rows_->clear();
        // Resets the total to that of an empty list and disables the Schedule Now button, which
        // clear() alone does not do.
        scheduleRefresh();
        setScheduleTitle({});
        setDirty(false);
        // An empty name makes the first show of the next session open nothing.
        encodedecode::resWrite(QString(), SettingsIds::LastScheduleFile, QFileInfo(), true);
    });
}

// ---- The list ----

void SchedulerPage::scheduleRefresh() {
    catchAll("zaRorur.scheduleRefresh", [&] {
        zuDb* db = host_.library();
        // One look-up per distinct entry text in a refresh.
        QHash<QString, std::optional<double>> lengths;
        // Misses are stored too, as an empty value, so a text the library does not know is
        // searched for once and not again for each row that repeats it.
        const ScheduleTimes::TrackLength trackLength =
            [&](const QString& text) -> std::optional<double> {
            if (!db) return std::nullopt;
            const auto known = lengths.constFind(text);
            if (known != lengths.constEnd()) return known.value();
            const Index record = db->resolvePlaylistRecordByTitleArtist(text);
            std::optional<double> length;
            // Only a positive record number stands for a track that was found; otherwise the
            // length stays empty.
            if (record > 0) length = db->lengthSeconds(record, 0);
            lengths.insert(text, length);
            return length;
        };
        // Built afresh from the palette's present entries on every refresh, so the times follow
        // the latest counts.
        const ScheduleCategoryTable table = ScheduleCategories::table(categoryRows_->entries());
        ScheduleTotal total;
        // Edits the rows in place, which keeps the selection; setRows() would reset the list and
        // lose it. editCells() calls the function before it returns, so writing to total by
        // reference is sound.
        rows_->editCells([&](ScheduleRows& rows) {
            total = ScheduleTimes::refresh(rows, table, trackLength, TR::TRDays(),
                                           [this] { host_.tick(); });
        });
        approxLength_->setText(TR::TRApprox_Length() + QLatin1String(": ") +
                               ScheduleTimes::totalText(total, TR::TRDays()));
        scheduleNow_->setEnabled(rows_->count() > 0);
    });
}

void SchedulerPage::scheduleDeleteRow() {
    catchAll("zaRorur.scheduleDeleteRow", [&] {
        const std::vector<int> selected = selectedRows();
        const int first = selected.empty() ? -1 : selected.front();
        // Deletes from the bottom up, because each removal shifts the rows below it. With 2 and 5
        // selected, removing 5 first leaves 2 pointing at the right row.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) rows_->remove(*it);
        // Selects the row above the first deleted one: 4 gives 3, and 0 stays 0.
        const int next = std::max(first - 1, 0);
        if (rows_->count() > 0) selectOnly({next});
        scheduleRefresh();
        setDirty(true);
    });
}

// ---- The category palette ----

void SchedulerPage::scheduleCatRefresh() {
    catchAll("zaRorur.scheduleCatRefresh", [&] {
        zuDb* db = host_.library();
        if (!db) return;
        const ScheduleCategoryRebuild::Step step = catRebuild_.next(db->libraryChanged());
        // Returns before the wait window is shown, so turning to the page with an unchanged
        // library neither flashes a window nor disturbs the palette's selection.
        if (step == ScheduleCategoryRebuild::Step::Keep) return;
        if (step == ScheduleCategoryRebuild::Step::SaveThenRebuild) db->saveDatabase();
        // Sorting and counting go through the library, so the wait window stays up until the
        // palette has its new entries.
        host_.showWait();
        db->sortCatList();
        categoryRows_->setEntries(ScheduleCategories::count(*db));
        host_.hideWait();
        categories_->scrollToTop();
    });
}

void SchedulerPage::categories_DoubleClick() {
    catchAll("zaRorur.categories.DoubleClick", [&] {
        const QModelIndexList picked = categories_->selectionModel()->selectedRows();
        if (picked.isEmpty()) return;
        // The selected rows come in no promised order, so the topmost is searched for; just that
        // one category is added, even when several are selected.
        int first = picked.front().row();
        for (const QModelIndex& i : picked) first = std::min(first, i.row());
        const QString name = categoryRows_->entries()[static_cast<size_t>(first)].name;
        // Taken before the insertion, this is also the new row's index afterwards: with 5 rows it
        // is 5, the new last row.
        const int at = rows_->count();
        ScheduleRow row = ScheduleRow::category(name, QStringLiteral("0:00"));
        // The number and the "0:00" above are placeholders until scheduleRefresh() fills in the
        // derived cells.
        row.number = QString::number(at);
        rows_->insert(at, row);
        scheduleRefresh();
        selectOnly({at});
        schedule_->scrollToBottom();
        setDirty(true);
    });
}

void SchedulerPage::renameCategoryRows(const QString& oldName, const QString& newName) {
    for (int i = 0; i < rows_->count(); ++i) {
        const ScheduleRow& row = rows_->row(i);
        // The kind is checked as well as the text, so a track entry that happens to read like the
        // category keeps its text. The comparison is exact, including upper and lower case.
        if (row.kind() == ScheduleRow::Kind::Category && row.text == oldName)
            rows_->setEntry(i, newName);
    }
}

// ---- Loop and autoload ----

void SchedulerPage::showEndOptions() {
    // Setting a box from code must not look like a change by the user, so both are silent until
    // the function returns. The controls are always redrawn from options_, which holds the real
    // state.
    const QSignalBlocker loopBlocker(loop_);
    const QSignalBlocker autoloadBlocker(autoload_);
    loop_->setChecked(options_.loop());
    loop_->setEnabled(options_.loopEnabled());
    autoload_->setChecked(options_.autoload());
    autoload_->setEnabled(options_.autoloadEnabled());
    AutoloadPlaylistDisplayUpdate(options_.playlist());
}

QString SchedulerPage::chooseAutoloadPlaylist() {
    const QString path = host_.chooseSchedule(this, TR::TROpen());
    // Gives the playlist's display name, not its path, or an empty string when the chooser was
    // cancelled.
    return path.isEmpty() ? QString() : PlaylistNames::displayNameFor(QFileInfo(path).fileName());
}

void SchedulerPage::LoopPlaylist_Action(bool on) {
    catchAll("zaRorur.LoopPlaylist.Action", [&] {
        // The box has already changed when this runs, but options_ decides whether the change
        // holds. It gets the chooser as a function, so it can ask for a playlist itself, and
        // returns true when there is something to save.
        if (options_.setLoop(on, [this] { return chooseAutoloadPlaylist(); })) setDirty(true);
        // Runs whatever the outcome, so a choice that was not taken over puts the box back to the
        // state in options_.
        showEndOptions();
    });
}

void SchedulerPage::autoloadenable_Action(bool on) {
    catchAll("zaRorur.autoloadenable.Action", [&] {
        if (options_.setAutoload(on, [this] { return chooseAutoloadPlaylist(); })) setDirty(true);
        showEndOptions();
    });
}

void SchedulerPage::autoloadPlaylistSet_click() {
    catchAll("zaRorur.autoloadPlaylistSet_click", [&] {
        // The same pattern as the two boxes: the schedule becomes dirty only if options_ reports a
        // change, and the label is redrawn in any case.
        if (options_.choosePlaylist([this] { return chooseAutoloadPlaylist(); })) setDirty(true);
        showEndOptions();
    });
}

// The label shows the choice (a plain label takes "&" as it is), grey while there is none;
// the Set button is enabled exactly while a playlist is chosen.
void SchedulerPage::AutoloadPlaylistDisplayUpdate(const QString& name) {
    const QString prefix = TR::TRPlaylist() + QLatin1String(": ");
    autoloadDisplay_->setTextFormat(Qt::PlainText);
    autoloadDisplay_->setText(prefix + (name.isEmpty() ? TR::TRNoneSelected() : name));
    // A chosen playlist is named in the desktop's label colour, which reads on the dark page.
    const QColor ink = name.isEmpty() ? SkinColor::toQColor(SkinColor::disabledLabelColor())
                                      : QApplication::palette().color(QPalette::WindowText);
    // The colour is written into the style sheet as a fixed value, so a change of the desktop's
    // palette shows at the next update of the label.
    autoloadDisplay_->setStyleSheet(QStringLiteral("color: %1").arg(ink.name()));
    autoloadSet_->setEnabled(!name.isEmpty());
}
