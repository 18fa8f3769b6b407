/*
 * Builds and runs the play log window: a list fed from log files, a popup that chooses what it
 * shows, and buttons that turn the listed rows into a report or a playlist. Popup choices go
 * through lognameChanged to displaylog, openLog or openRange, which read the rows and on success
 * hand them to showRows. The popup is also changed from code, so logNameNoChangeEvent_ marks those
 * changes and previousEntry_ holds the entry to go back to when a choice comes to nothing. A
 * report runs as its own object from saveReportTo until its finished signal reaches reportEnded.
 * Closing only hides the window unless the program is quitting.
 */
#include "logging/logwindow/log1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "controls/MenuChoice.h"
#include "controls/ZuPushButton.h"
#include "controls/lists/listsSelect.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "logging/logwindow/LogFiles.h"
#include "logging/logwindow/LogHousekeeping.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/LogRangeDialog.h"
#include "logging/logwindow/LogSelection.h"
#include "logging/logwindow/LogToPlaylist.h"
#include "logging/logwindow/LogTrackMenu.h"
#include "logging/logwindow/LogWindowHost.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "logging/reports/LogSaveDialog.h"
#include "logging/reports/ReportPresets.h"
#include "logging/reports/ReportRun.h"
#include "logging/reports/ReportWriter.h"
#include "platform/TimeSource.h"
#include "platform/system/HeldKeys.h"
#include "platform/text/DeliveredKeyText.h"

namespace logwindow {

namespace {

// The shared wait window, taken down however the read ends.
class WaitWindow {
  public:
    WaitWindow() { Seam<encodedecode::DialogService>::get().showme(false); }
    ~WaitWindow() { Seam<encodedecode::DialogService>::get().hideme(); }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;
};

// The buttons' captions, pressed or not.
constexpr SkinColor::Color kButtonCaptionColour = 0xB2B7C2;
// The log pop-up's designed width, and the least gap it keeps to the day-start label.
constexpr int kLognameWidth = 185;
// Left free between the popup and the day-start label when fitLognameToEntry works out how far the
// popup may grow.
constexpr int kGap = 8;

// The list's column widths before the operator changes them, column by column; the Path and
// Color columns are hidden.
constexpr int kDefaultColumnWidths[kLogColumns] = {70,  98,  150, 150, 150, 50, 100, 250, 50, 50,
                                                   150, 100, 100, 100, 100, 0,  120, 50,  0};

// An item's index is the hour itself: 0 is "12 AM" and 5 is "5 AM". The stored setting and
// readDayLog both take the index as the hour, so the order and the count of twelve must stay.
QStringList dayStartItems() {
    QStringList items{QStringLiteral("12 AM")};
    for (int h = 1; h < 12; ++h) items.append(QStringLiteral("%1 AM").arg(h));
    return items;
}

// Playback goes on while a long log or range is read.
Pace mainLoopTurns() {
    // The readers are handed this callback, so the main loop gets its turns from inside a read
    // that would otherwise hold the main thread until its end.
    return [] { Seam<LogWindowHost>::get().mainloop(); };
}

QString shortDate(const QDateTime& at) {
    return QLocale().toString(at.date(), QLocale::ShortFormat);
}

}  // namespace

// A floating window with a close box alone.
log1::log1(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("log1"));
    setWindowTitle(TR::TRLog());
    setMinimumSize(450, 200);
    setMaximumSize(2000, 32000);
    // The rectangles in buildControls are drawn for this size: the list ends at x 619 of 620, and
    // the OK button ends at x 606, 14 from the right edge, as Open Log starts 14 from the left.
    // Change them together.
    resize(620, 380);
    reportOptions_ = reports::presetOptions(reports::presetNames().first());
    buildControls();
    // File > Close Window hides it as its close box does.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        // closeEvent refuses the close and hides the window instead, so the same object can be
        // shown again.
        close();
        return false;
    });
    // The stored widths come second so that the operator's own Date and Time widths win over the
    // measured ones. Both calls need the list that buildControls makes.
    FixDateTimeWidth();
    restoreColumnWidths();
    encodedecode::placeAtFirstShow(*this);
}

log1::~log1() {
    // A report still running means its wait window is still up. reportEnded will not be called for
    // a window that is gone, so the wait window is taken down here.
    if (reportRunning()) Seam<encodedecode::DialogService>::get().hideme();
}

// Creates the controls in their designed places, fills them, and connects the signals last, so
// that setting the first values does not run the handlers.
void log1::buildControls() {
    using Lock = AnchorLayout::Lock;
    // The geometry is set before the control is added to the anchors, so the layout is given a
    // control that already stands in its designed place.
    const auto place = [this](QWidget* w, const QRect& at, AnchorLayout::Locks locks) {
        w->setGeometry(at);
        anchors_.add(w, locks);
    };
    QFont small = font();
    small.setPixelSize(11);
    logname_ = new QComboBox(this);
    logname_->setFont(small);
    place(logname_, {20, 13, kLognameWidth, 20}, Lock::Left | Lock::Top);
    staticText1_ = new QLabel(TR::TRDayStartsAt_col(), this);
    QFont smallBold = small;
    smallBold.setBold(true);
    staticText1_->setFont(smallBold);
    staticText1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    staticText1_->hide();
    place(staticText1_, {358, 13, 168, 20}, Lock::Top | Lock::Right);
    dayStart_ = new QComboBox(this);
    dayStart_->addItems(dayStartItems());
    // A missing or unreadable setting converts to 0, and a number outside 0 to 11 is replaced by
    // 0, so the popup always has a valid hour: 5 selects "5 AM", 17 selects "12 AM". The change
    // signal is not connected yet, so this neither writes the setting nor reads a log.
    const int stored = encodedecode::resRead(SettingsIds::LogDayStartHour).toInt();
    dayStart_->setCurrentIndex(stored >= 0 && stored < 12 ? stored : 0);
    dayStart_->setFont(small);
    dayStart_->hide();
    place(dayStart_, {534, 13, 69, 20}, Lock::Top | Lock::Right);

    model_ = new LogListModel(this);
    // The model asks back through these two callbacks for a row's track and its label colour, so
    // it needs no knowledge of the host itself.
    model_->recordOf = [this](int row) { return rowRecord(row); };
    model_->labelColourOf = [](std::int64_t record) {
        return Seam<LogWindowHost>::get().labelColour(record);
    };
    logbox_ = new LogListView(model_, this);
    QFont bold = logbox_->font();
    bold.setBold(true);
    logbox_->setFont(bold);
    logbox_->setSortingEnabled(true);
    // Enabling sorting turns the header's arrow on, so it has to be switched off after that call,
    // not before.
    logbox_->horizontalHeader()->setSortIndicatorShown(false);
    logbox_->setSelectionBehavior(QAbstractItemView::SelectRows);
    logbox_->setSelectionMode(QAbstractItemView::SingleSelection);
    logbox_->setDragEnabled(true);
    // The zero entries belong to the two columns hidden just below, so they are passed over rather
    // than set as widths.
    for (int c = 0; c < kLogColumns; ++c)
        if (kDefaultColumnWidths[c] > 0) logbox_->setColumnWidth(c, kDefaultColumnWidths[c]);
    logbox_->setColumnHidden(ColPath, true);
    logbox_->setColumnHidden(ColColor, true);
    logbox_->setToolTip(TR::TRLogHelpText());
    logbox_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: key presses arrive at the list itself, mouse presses at its
    // viewport. eventFilter tells them apart by the watched object.
    logbox_->installEventFilter(this);
    logbox_->viewport()->installEventFilter(this);
    place(logbox_, {1, 46, 618, 282}, Lock::Left | Lock::Top | Lock::Right | Lock::Bottom);

    const auto button = [&](const QString& caption, const QRect& at, AnchorLayout::Locks locks) {
        auto* b = new ZuPushButton(caption, this);
        b->setBold(true);
        b->setTextColor(kButtonCaptionColour);
        b->setTextColorOn(kButtonCaptionColour);
        // Without a focus policy, a click on a button leaves the keyboard with the list, so Space
        // and the closing keys go on working.
        b->setFocusPolicy(Qt::NoFocus);
        place(b, at, locks);
        return b;
    };
    okButt_ = button(TR::TROK(), {522, 340, 84, 29}, Lock::Right | Lock::Bottom);
    okButt_->setDefault(true);
    saveAsButt_ = button(TR::TRSaveAs_ell(), {432, 340, 84, 29}, Lock::Right | Lock::Bottom);
    saveAsButt_->setEnabled(false);
    openAsPlaylistButt_ =
        button(TR::TROpenAsPlaylist(), {298, 340, 128, 29}, Lock::Right | Lock::Bottom);
    openAsPlaylistButt_->setObjectName(QStringLiteral("OpenAsPlaylistButt"));
    openLogButt_ = button(TR::TROpenLog_ell(), {14, 340, 107, 29}, Lock::Left | Lock::Bottom);
    openLogButt_->setObjectName(QStringLiteral("OpenLogButt"));
    // Neither timer starts here: showEvent starts this one, and saveReportTo starts cancelCheck_.
    optionCheck_ = new QTimer(this);
    optionCheck_->setInterval(500);
    cancelCheck_ = new QTimer(this);
    cancelCheck_->setInterval(100);

    connect(dayStart_, &QComboBox::currentIndexChanged, this, [this](int index) {
        catchAll("log1.dayStart.Change", [&] { dayStartChanged(index); });
    });
    connect(logname_, &QComboBox::currentIndexChanged, this,
            [this](int index) { catchAll("log1.logname.Change", [&] { lognameChanged(index); }); });
    // This runs for changes made from code too, since logNameNoChangeEvent_ holds back only
    // lognameChanged. An entry chosen by selectEntry therefore gets its width as well.
    connect(logname_, &QComboBox::currentTextChanged, this,
            [this] { catchAll("log1.logname.Change", [&] { fitLognameToEntry(); }); });
    connect(saveAsButt_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("log1.SaveAsButt.MouseUp", [&] { saveAsClicked(); }); });
    connect(openAsPlaylistButt_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("log1.OpenAsPlaylistButt.MouseUp", [&] { OpenAsPlaylistButt_MouseUp(); });
    });
    connect(openLogButt_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("log1.OpenLogButt.MouseUp", [&] { OpenLogButt_MouseUp(); }); });
    connect(logbox_, &LogListView::focusChanged, this, [this](bool in) {
        if (in) raise();  // the list's focus brings its window to the front
    });
    connect(okButt_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("log1.OKButt.Action", [&] { hideWindow(); }); });
    connect(optionCheck_, &QTimer::timeout, this,
            [this] { catchAll("log1.optionCheck.Action", [&] { optionCheck_Action(); }); });
    // Ten times a second the wait window is asked for its Cancel. A press only asks the run to
    // stop; the tidying up waits for its finished signal.
    connect(cancelCheck_, &QTimer::timeout, this, [this] {
        catchAll("log1.SaveAsButt.MouseUp", [&] {
            if (reportRun_ && Seam<LogWindowHost>::get().waitCancelPressed(false))
                reportRun_->cancel();
        });
    });
    // The selection model belongs to the model the view has now. Giving the list another model
    // later would replace it, and this connection would no longer follow the selection.
    connect(logbox_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { catchAll("log1.logbox.Change", [&] { setCurrentSelectedRecord(); }); });
    connect(logbox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        catchAll("log1.logbox.ConstructContextualMenu", [&] { showTrackMenu(at); });
    });
}

// Reads one day's log and shows it as the single-day view, then makes the popup name it. An empty
// argument reads the last file again, which is how a new day-start hour takes effect.
void log1::openLog(const QString& file) {
    const QString path = file.isEmpty() ? lastFile_ : file;
    // Kept before the read, so a file that fails to read is still the one that a later call with
    // an empty name tries again.
    lastFile_ = path;
    rangeFirst_.reset();
    rangeLast_.reset();
    if (path.isEmpty()) {
        showRows({}, true);
        return;
    }
    std::vector<LogRow> rows;
    QString error;
    {
        WaitWindow wait;
        if (!readDayLog(path, dayStart_->currentIndex(), rows, error, mainLoopTurns())) {
            model_->setRows({});
            showReadError(error);
            return;
        }
    }
    showRows(std::move(rows), true);
    // The popup's day entries carry bare file names, so the folder is compared as well. A log of
    // the same name opened from another folder is not taken for the listed one and gets an entry
    // of its own below.
    const int listed = logname_->findData(QFileInfo(path).fileName());
    if (listed >= 0 &&
        QFileInfo(path).absolutePath() == QDir(encodedecode::logsFolder()).absolutePath()) {
        selectEntry(logname_->itemText(listed));
        return;
    }
    // The entry reads "Log " and the short date when the file name yields a day, otherwise "Log "
    // and the file name. The path is remembered under that text, because the added entry carries
    // no file name for lognameChanged to use; a second file with the same text replaces the first.
    const auto day = dayOfLogName(QFileInfo(path).fileName());
    const QString entry =
        QStringLiteral("Log ") +
        (day ? QLocale().toString(*day, QLocale::ShortFormat) : QFileInfo(path).fileName());
    rememberFiles_.insert(entry, path);
    selectEntry(entry);
}

// The list is emptied first. A missing or backward range leaves it at that; a day that cannot
// be read stops the reading with the rows of the days before it listed.
void log1::openRange(const QDateTime& start, const QDateTime& end) {
    logbox_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->setRows({});
    if (!start.isValid() || !end.isValid() || start > end) return;
    // A day-start hour has a meaning for a single day only, so its popup and label go away for a
    // range.
    dayStart_->setVisible(false);
    staticText1_->setVisible(false);
    std::vector<LogRow> rows;
    QString error;
    {
        WaitWindow wait;
        if (!readRange(encodedecode::logsFolder(), start, end, rows, error, mainLoopTurns())) {
            model_->setRows(std::move(rows));
            showReadError(error);
            return;
        }
    }
    // Set only once the whole range has been read. The report context takes these dates, and
    // openLog and displaylog clear them, so a report of another view does not carry them.
    rangeFirst_ = start.date();
    rangeLast_ = end.date();
    const QString entry =
        QStringLiteral("Logs ") + shortDate(start) + QStringLiteral(" to ") + shortDate(end);
    rememberRanges_.insert(entry, {start, end});
    selectEntry(entry);
    showRows(std::move(rows), false);
}

// The common end of a successful read. The sort column is cleared before the new rows go in, so
// they appear in the order they were read and not by a column clicked earlier. singleDay decides
// whether the day-start popup and label show.
void log1::showRows(std::vector<LogRow> rows, bool singleDay) {
    logbox_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->setRows(std::move(rows));
    dayStart_->setVisible(singleDay);
    staticText1_->setVisible(singleDay);
    saveAsButt_->setEnabled(model_->rowCount() > 0);
    Seam<LogWindowHost>::get().fade(this, false);  // a window already shown is left alone
    raise();
    // Shown, it is the window that takes the keys (Ctrl+W closes it at once), as a window
    // brought up does.
    activateWindow();
    logbox_->setFocus();
    logbox_->scrollToTop();
    Seam<LogWindowHost>::get().leaveSearchField();
    // The floating scroll bar is placed and refreshed only after the new rows are in and the list
    // is back at its top.
    logbox_->placeFloatScroll();
    logbox_->FloatScrollRefresh();
    logbox_->FloatScroll->ShowMe();
}

// A log that does not open is said, and the window is left as it was (a hidden one stays
// hidden), its list emptied.
void log1::displaylog() {
    // With no range dates and no day-start controls, the window is back in its plain state before
    // the recent plays are read.
    rangeFirst_.reset();
    rangeLast_.reset();
    dayStart_->hide();
    staticText1_->hide();
    buildLogMenu();
    model_->setRows({});
    logbox_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    FixDateTimeWidth();
    QString failure;
    // The writer's own files: from midnight until the day's first play it still writes to
    // the day before's, and the new day's file is not there yet.
    const PlayLog& writer = PlayLog::instance();
    std::vector<LogRow> rows = recentRows({writer.logFile(), writer.logFileYesterday()},
                                          platform::currentDateTime(), &failure);
    if (!failure.isEmpty()) {
        saveAsButt_->setEnabled(false);
        Seam<encodedecode::AlertService>::get().dialog(failure);
        return;
    }
    showRows(std::move(rows), false);
}

// Without a Logs folder the popup stays as it is. Otherwise it is rebuilt whole, which drops the
// entries added by selectEntry, though their files and ranges stay remembered.
void log1::buildLogMenu() {
    const QString folder = encodedecode::logsFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    // Filling the emptied popup selects its first row and signals a change. Unmarked, that would
    // run lognameChanged for row 0, which calls displaylog, which would come back here.
    logNameNoChangeEvent_ = true;
    logname_->clear();
    // lognameChanged goes by position: 0 is the recent plays, 1 the log chooser, 2 the range
    // dialog. With the separator at 3, the day logs start at 4, so a command added here moves
    // those tests too.
    logname_->addItems(
        {TR::TRRecentlyPlayed(), TR::TROpenLog_ell(), QStringLiteral("Open Range...")});
    // The pop-up's line between the commands and the days: a separator, never an item.
    logname_->insertSeparator(logname_->count());
    // The file name goes in as the item's data, which tells a day log from the commands, the
    // separator and the entries added later.
    for (const LogMenuItem& item : newestLogs(folder)) logname_->addItem(item.label, item.fileName);
    logname_->setCurrentIndex(0);
    previousEntry_ = 0;
    logNameNoChangeEvent_ = false;
}

// The pop-up keeps its designed width, and grows to show the chosen entry whole (a range of
// days in a long date format: "Logs 28 Dec 2026 to 30 Dec 2026"), as far as the day-start
// label on its right leaves room.
void log1::fitLognameToEntry() {
    // The style is asked for the full control size around the text, since frame and arrow differ
    // between styles.
    QStyleOptionComboBox option;
    option.initFrom(logname_);
    option.currentText = logname_->currentText();
    const QSize text = logname_->fontMetrics().size(Qt::TextSingleLine, option.currentText);
    const int needed =
        logname_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, logname_).width();
    // In the designed layout the room is 358 - 8 - 20 = 330: a need of 240 gives 240, 400 gives
    // 330, and 120 gives 185. The upper bound is never let below 185, because std::clamp requires
    // its low bound not to exceed its high one; a room of 160 thus still gives 185.
    const int room = staticText1_->x() - kGap - logname_->x();
    logname_->resize(std::clamp(needed, kLognameWidth, std::max(kLognameWidth, room)),
                     logname_->height());
}

// Selects a popup entry (added at the end when it is not there) without acting on it.
void log1::selectEntry(const QString& text) {
    // The mark is up while the popup changes, so lognameChanged returns at once. The entry also
    // becomes previousEntry_, the one an abandoned choice goes back to.
    logNameNoChangeEvent_ = true;
    if (logname_->findText(text) < 0) logname_->addItem(text);
    logname_->setCurrentText(text);
    previousEntry_ = logname_->currentIndex();
    logNameNoChangeEvent_ = false;
}

// Acts on a choice in the popup: the three commands by position, then a day log by its stored file
// name, then an added entry by its text. An index below 0 means nothing is selected, as in an
// emptied popup.
void log1::lognameChanged(int index) {
    if (logNameNoChangeEvent_ || index < 0) return;
    const QString text = logname_->itemText(index);
    const QString name = logname_->itemData(index).toString();
    if (index == 0) {
        displaylog();
        return;
    }
    if (index == 1) {
        openLogButt_->Push();
        return;
    }
    if (index == 2) {
        openRangeAction();
        return;
    }
    // Added entries have no file name either, so the text is looked up in both tables before the
    // row is taken for one that opens nothing.
    if (name.isEmpty() && !rememberFiles_.contains(text) && !rememberRanges_.contains(text)) {
        selectEntry(logname_->itemText(previousEntry_));  // the separator: no change
        return;
    }
    QString file;
    if (!name.isEmpty() && !encodedecode::logsFolder().isEmpty())
        file = QDir(encodedecode::logsFolder()).filePath(name);
    // The day log in the Logs folder comes first. If it has no name or is no longer there, the
    // text is tried as a remembered range and then as a remembered file.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        if (rememberRanges_.contains(text)) {
            const auto range = rememberRanges_.value(text);
            openRange(range.first, range.second);
            return;
        }
        if (rememberFiles_.contains(text)) file = rememberFiles_.value(text);
    }
    // A log gone from the folder (deleted, or archived since the menu was made): said, and
    // the list keeps what it shows.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        Seam<encodedecode::AlertService>::get().dialog(TR::TRMissingFile_col() + u' ' + text);
        return;
    }
    openLog(file);
}

// The log chooser, after the housekeeping of the log files (once a day).
void log1::OpenLogButt_MouseUp() {
    const QDateTime now = platform::currentDateTime();
    // Compared by calendar date, not by hours passed: a first click at 23:50 and the next at 00:10
    // both run it. The time is held in memory only, so the first click of each run of the program
    // does it too.
    if (!lastCheck_ || lastCheck_->date() != now.date()) {
        // Noted before the work starts, so a pass broken off by an exception is not tried again by
        // the next click that day.
        lastCheck_ = now;
        fixLogTypes({}, mainLoopTurns());
    }
    const QString file =
        savedlists::listsSelect::dialog(this, QStringLiteral("logs"), TR::TROpen());
    // No file chosen, or one that does not exist. The popup may stand on its "Open Log..." row, so
    // it goes back to the entry that names the listed rows.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        selectEntry(logname_->itemText(previousEntry_));
        return;
    }
    openLog(file);
}

void log1::openRangeAction() {
    if (!rangeSheet_) rangeSheet_ = new LogRangeDialog(this);  // kept: the last choice stays
    rangeSheet_->exec();
    // Either date missing means no range was chosen, and the popup leaves the "Open Range..." row
    // again. Past this test both can be dereferenced.
    if (!rangeSheet_->StartDate || !rangeSheet_->EndDate) {
        selectEntry(logname_->itemText(previousEntry_));
        return;
    }
    openRange(*rangeSheet_->StartDate, *rangeSheet_->EndDate);
}

void log1::dayStartChanged(int index) {
    // The index is written as the hour. The reading that follows takes the hour from the popup,
    // not from the setting.
    encodedecode::resWrite(QString::number(index), SettingsIds::LogDayStartHour, QFileInfo(), true);
    openLog({});
}

QString log1::suggestedReportName() const {
    // The range dates are empty unless a range is listed, so the name is worked out from the view
    // the rows came from.
    reports::ReportContext context;
    context.saveStart = platform::currentDateTime();
    context.logName = logname_->currentText();
    context.rangeFirst = rangeFirst_;
    context.rangeLast = rangeLast_;
    return reports::suggestedFileName(reportOptions_, context);
}

// Only one report runs at a time; a second call returns false and changes nothing. True means only
// that the run has started: its outcome comes with reportFinished.
bool log1::saveReportTo(const QString& path) {
    if (reportRunning()) return false;
    reports::ReportContext context;
    context.saveStart = platform::currentDateTime();
    context.logName = logname_->currentText();
    context.rangeFirst = rangeFirst_;
    context.rangeLast = rangeLast_;
    // The rows are copied for the worker: the list may change while it writes.
    reportRun_ =
        std::make_unique<reports::ReportRun>(model_->rows(), reportOptions_, context, path);
    // Connected before start, so that even a run that ends at once reaches reportEnded, which
    // stops the timer and takes down the wait window opened below.
    connect(reportRun_.get(), &reports::ReportRun::finished, this,
            [this](bool saved, bool canceled, const QString& error) {
                catchAll("log1.SaveAsButt.MouseUp", [&] { reportEnded(saved, canceled, error); });
            });
    Seam<encodedecode::DialogService>::get().showme(true);
    cancelCheck_->start();
    reportRun_->start();
    return true;
}

bool log1::reportRunning() const { return reportRun_ && reportRun_->running(); }

void log1::reportEnded(bool saved, bool canceled, const QString& error) {
    cancelCheck_->stop();
    Seam<encodedecode::DialogService>::get().hideme();
    // The program names are kept only from a report that was written. This can be the first use of
    // the options window, when saveReportTo was called without it.
    if (saved && !reportRun_->lastProgram().isEmpty())
        saveDialog().keepProgramNames(reportRun_->lastProgram());
    reportRun_.reset();
    // A cancelled run is no error and shows no alert, but it still signals reportFinished(false),
    // as a failed one does.
    if (!saved && !canceled)
        Seam<encodedecode::AlertService>::get().dialog(
            TR::TRThereWasAnErrorCreatingTheExportFile_() + u' ' + error);
    emit reportFinished(saved);
}

reports::LogSaveDialog& log1::saveDialog() {
    if (!saveDialog_) saveDialog_ = new reports::LogSaveDialog(this);
    return *saveDialog_;
}

// The options first (Cancel there ends the save: no file dialog, no file), then the file.
void log1::saveAsClicked() {
    if (reportRunning()) return;
    reports::LogSaveDialog& options = saveDialog();
    options.ShowDialog(this);
    if (options.canceled) return;
    // Taken over before the file dialog, because the suggested name is made from them. They stay
    // in force even if the file dialog is then cancelled.
    reportOptions_ = options.options();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, TR::TRSaveAs_ell(),
                                                      QDir(folder).filePath(suggestedReportName()));
    if (!path.isEmpty()) saveReportTo(path);
}

void log1::OpenAsPlaylistButt_MouseUp() {
    // The caption decides, not the Alt key at this moment. It is renewed every 500 ms, so the
    // click does what the button said even if Alt was let go just before.
    const bool replace = openAsPlaylistButt_->Caption() == TR::TROpenAsPlaylist();
    const LogToPlaylistResult result =
        logToPlaylist(model_->rows(), logname_->currentText(), replace, Seam<LogWindowHost>::get());
    // Tracks that could not be found are listed in the report window; with none missing, nothing
    // more is shown.
    if (result.missing.isEmpty()) return;
    report1& report = report1::instance();
    report.replaceText(missingTracksReport(result.missing));
    Seam<LogWindowHost>::get().fade(&report, false);
}

void log1::optionCheck_Action() {
    const bool alt = platform::HeldKeys::optionKey();
    openAsPlaylistButt_->setCaption(alt ? TR::TRAddToPlaylist() : TR::TROpenAsPlaylist());
}

// The row's track as the library finds it (location first); 0 for none.
std::int64_t log1::rowRecord(int row) const {
    // Callers may pass any row: one outside the list, an event line or an entry the host cannot
    // resolve gives 0, and negative answers become 0 too. The title and artist go in as one text,
    // each followed by a tab.
    if (row < 0 || row >= model_->rowCount()) return 0;
    const LogRow& r = model_->rows()[static_cast<std::size_t>(row)];
    if (r.isEvent()) return 0;
    const auto record = Seam<LogWindowHost>::get().resolveLogEntry(
        r.cell(ColTitle) + u'\t' + r.cell(ColArtist) + u'\t', r.cell(ColPath), r.cell(ColUniqueID));
    return record > 0 ? record : 0;
}

void log1::setCurrentSelectedRecord() {
    // With no current row the host is told 0, so the main window does not keep the record of a row
    // that is no longer current.
    const QModelIndex current = logbox_->selectionModel()->currentIndex();
    Seam<LogWindowHost>::get().setCurrentSelectedRecord(current.isValid() ? rowRecord(current.row())
                                                                          : 0);
}

void log1::showTrackMenu(const QPoint& at) {
    const QModelIndex index = logbox_->indexAt(at);
    if (!index.isValid()) return;
    // The row is made current before the menu opens, so setCurrentSelectedRecord has already
    // passed its track to the main window when a menu command runs.
    logbox_->selectRow(index.row());
    logbox_->setCurrentIndex(index);
    const LogRow& row = model_->rows()[static_cast<std::size_t>(index.row())];
    QMenu menu(this);
    // The flag says whether the path ends in a file name: it is false for an empty path and for
    // one that ends in a slash.
    fillLogTrackMenu(menu, this, !QFileInfo(row.cell(ColPath)).fileName().isEmpty());
    menuchoice::exec(menu, logbox_->viewport()->mapToGlobal(at));
}

// Reads the comma-separated list that saveFrameAndWidths writes, in column order. Fractions are
// cut off: "70,98.5,150" sets 70, 98 and 150, and the other columns keep their widths. Extra
// values are ignored.
void log1::restoreColumnWidths() {
    const QString stored = encodedecode::resRead(SettingsIds::LogColumnWidths);
    if (stored.isEmpty()) return;
    const QStringList widths = stored.split(u',');
    for (int c = 0; c < widths.size() && c < kLogColumns; ++c)
        logbox_->setColumnWidth(c, static_cast<int>(widths[c].toDouble()));
}

void log1::saveFrameAndWidths() {
    QStringList widths;
    // Hidden columns are written too, as 0, so each value's place in the list stays its column
    // number.
    for (int c = 0; c < kLogColumns; ++c) widths.append(QString::number(logbox_->columnWidth(c)));
    encodedecode::resWrite(widths.join(u','), SettingsIds::LogColumnWidths, QFileInfo(), false);
    encodedecode::windowPositionPrefs(*this);
}

void log1::showReadError(const QString& message) {
    Seam<encodedecode::AlertService>::get().dialog(message);
}

// The one way out for the OK button, the closing keys and a refused close. The main window gets
// the focus last, once this one is hidden.
void log1::hideWindow() {
    logbox_->FloatScroll->hide();
    Seam<LogWindowHost>::get().fade(this, true);
    hide();
    Seam<LogWindowHost>::get().focusMainWindow();
}

// A click beside the controls brings the window to the front with the list focused.
void log1::mousePressEvent(QMouseEvent* event) {
    raise();
    activateWindow();
    logbox_->setFocus();
    QWidget::mousePressEvent(event);
}

void log1::closeEvent(QCloseEvent* event) {
    // While the program quits the close must be accepted, since a refusal would hold up the
    // quitting.
    if (encodedecode::quitnow()) {
        event->accept();
        return;
    }
    event->ignore();
    catchAll("log1.CancelClose", [&] { hideWindow(); });
}

// Every key that reaches the window is taken; the ones that end a look hide it, unless the
// grave-accent key is held (as the program's table of held keys has it, wherever its press
// went), which makes every key a sound-effect hot key.
void log1::keyPressEvent(QKeyEvent* event) {
    catchAll("log1.KeyDown", [&] {
        const int key = event->key();
        if (graveHeld()) {
            // The grave key's own press, and its repeats while held, play nothing. This branch
            // returns before the closing keys are tested, so Escape with grave held plays a sound
            // and leaves the window open.
            if (key != Qt::Key_QuoteLeft)
                Seam<LogWindowHost>::get().playHotKey(keytext::delivered(*event));
            return;
        }
        const bool commandPeriod =
            key == Qt::Key_Period && event->modifiers().testFlag(Qt::ControlModifier);
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || commandPeriod)
            hideWindow();
    });
    // Outside the lambda, so the key is accepted after its early return as well and does not
    // travel on to the parent.
    event->accept();
}

void log1::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

bool log1::graveHeld() { return platform::HeldKeys::instance().isDown(Qt::Key_QuoteLeft); }

// Playback goes on while the frame is dragged.
void log1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anchors_.apply();
    // Only when visible, so a size set while the window is hidden does not turn the main loop.
    if (isVisible()) catchAll("log1.Resizing", [] { Seam<LogWindowHost>::get().mainloop(); });
}

void log1::FixDateTimeWidth() {
    const QDateTime sample(QDate(2020, 10, 20), QTime(22, 50, 48));
    const QFontMetricsF metrics(logbox_->font());
    const QLocale locale;
    logbox_->setColumnWidth(ColDate, static_cast<int>(metrics.horizontalAdvance(locale.toString(
                                                          sample.date(), QLocale::ShortFormat)) +
                                                      8));
    logbox_->setColumnWidth(ColTime, static_cast<int>(metrics.horizontalAdvance(locale.toString(
                                                          sample.time(), QLocale::LongFormat)) +
                                                      10));
}

void log1::showEvent(QShowEvent* event) {
    // Runs only between show and hide, so a hidden window does not poll the keyboard. After
    // showing, the caption may lag by up to half a second.
    optionCheck_->start();
    QWidget::showEvent(event);
}

void log1::hideEvent(QHideEvent* event) {
    optionCheck_->stop();
    QWidget::hideEvent(event);
}

// Returning true ends the event here. A right press therefore never reaches the list's own
// handling, and a Space press taken for the preview does not also act as a list key.
bool log1::eventFilter(QObject* watched, QEvent* event) {
    // A right press leaves the selection to the track menu that follows (showTrackMenu).
    if (logbox_ && watched == logbox_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    // Space previews, unless the grave accent key is held: then it is a pad's key, the list's.
    if (watched == logbox_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && !graveHeld()) {
        catchAll("log1.logbox.KeyDown", [] {
            Seam<LogWindowHost>::get().runTrackCommand(QStringLiteral("TrackPreview"));
        });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace logwindow
