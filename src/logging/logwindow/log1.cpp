#include "logging/logwindow/log1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/logwindow/LogFiles.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogRangeDialog.h"
#include "logging/logwindow/LogSelection.h"
#include "logging/reports/ReportPresets.h"
#include "logging/reports/ReportSettings.h"
#include "logging/reports/ReportWriter.h"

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

QStringList dayStartItems() {
    QStringList items{QStringLiteral("12 AM")};
    for (int h = 1; h < 12; ++h) items.append(QStringLiteral("%1 AM").arg(h));
    return items;
}

QString shortDate(const QDateTime& at) {
    return QLocale().toString(at.date(), QLocale::ShortFormat);
}

}  // namespace

log1::log1(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("log1"));
    setWindowTitle(QStringLiteral("Logs"));
    resize(620, 380);
    reportOptions_ = reports::presetOptions(reports::presetNames().first());
    buildControls();
}

log1::~log1() = default;

void log1::buildControls() {
    logname_ = new QComboBox(this);
    dayStart_ = new QComboBox(this);
    dayStart_->addItems(dayStartItems());
    const int stored = encodedecode::resRead(SettingsIds::LogDayStartHour).toInt();
    dayStart_->setCurrentIndex(stored >= 0 && stored < 12 ? stored : 0);
    staticText1_ = new QLabel(TR::TRDayStartsAt_col(), this);
    saveAsButt_ = new QPushButton(TR::TRSaveAs_ell(), this);
    saveAsButt_->setEnabled(false);

    model_ = new LogListModel(this);
    logbox_ = new QTableView(this);
    logbox_->setModel(model_);
    logbox_->setSortingEnabled(true);
    logbox_->horizontalHeader()->setSortIndicatorShown(false);
    logbox_->setSelectionBehavior(QAbstractItemView::SelectRows);
    logbox_->setDragEnabled(true);
    logbox_->verticalHeader()->hide();
    logbox_->verticalHeader()->setDefaultSectionSize(18);
    logbox_->setColumnHidden(ColPath, true);
    logbox_->setColumnHidden(ColColor, true);

    auto* top = new QHBoxLayout;
    top->addWidget(logname_, 1);
    top->addWidget(staticText1_);
    top->addWidget(dayStart_);
    top->addWidget(saveAsButt_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(logbox_, 1);

    connect(dayStart_, &QComboBox::currentIndexChanged, this, [this](int index) {
        catchAll("log1.dayStart.Change", [&] { dayStartChanged(index); });
    });
    connect(logname_, &QComboBox::currentIndexChanged, this,
            [this](int index) { catchAll("log1.logname.Change", [&] { lognameChanged(index); }); });
    connect(saveAsButt_, &QPushButton::clicked, this,
            [this] { catchAll("log1.SaveAsButt.MouseUp", [&] { saveAsClicked(); }); });
}

void log1::openLog(const QString& file) {
    const QString path = file.isEmpty() ? lastFile_ : file;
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
        if (!readDayLog(path, dayStart_->currentIndex(), rows, error)) {
            model_->setRows({});
            showReadError(path, error);
            return;
        }
    }
    showRows(std::move(rows), true);
    const int listed = logname_->findData(QFileInfo(path).fileName());
    if (listed >= 0 &&
        QFileInfo(path).absolutePath() == QDir(encodedecode::logsFolder()).absolutePath()) {
        selectEntry(logname_->itemText(listed));
        return;
    }
    const auto day = dayOfLogName(QFileInfo(path).fileName());
    const QString entry =
        QStringLiteral("Log ") +
        (day ? QLocale().toString(*day, QLocale::ShortFormat) : QFileInfo(path).fileName());
    rememberFiles_.insert(entry, path);
    selectEntry(entry);
}

void log1::openRange(const QDateTime& start, const QDateTime& end) {
    std::vector<LogRow> rows;
    QString error;
    if (start.isValid() && end.isValid() && start <= end) {
        WaitWindow wait;
        if (!readRange(encodedecode::logsFolder(), start, end, rows, error)) {
            showReadError(encodedecode::logsFolder(), error);
            return;
        }
        rangeFirst_ = start.date();
        rangeLast_ = end.date();
        const QString entry =
            QStringLiteral("Logs ") + shortDate(start) + QStringLiteral(" to ") + shortDate(end);
        rememberRanges_.insert(entry, {start, end});
        selectEntry(entry);
    }
    showRows(std::move(rows), false);
}

void log1::showRows(std::vector<LogRow> rows, bool singleDay) {
    logbox_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->setRows(std::move(rows));
    dayStart_->setVisible(singleDay);
    staticText1_->setVisible(singleDay);
    saveAsButt_->setEnabled(model_->rowCount() > 0);
    show();
    raise();
    logbox_->setFocus();
    logbox_->scrollToTop();
}

void log1::displaylog() {
    rangeFirst_.reset();
    rangeLast_.reset();
    std::vector<LogRow> rows = recentRows(encodedecode::logsFolder(), QDateTime::currentDateTime());
    buildLogMenu();
    showRows(std::move(rows), false);
}

void log1::buildLogMenu() {
    const QString folder = encodedecode::logsFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    logNameNoChangeEvent_ = true;
    logname_->clear();
    logname_->addItems({TR::TRRecentlyPlayed(), TR::TROpenLog_ell(),
                        QStringLiteral("Open Range..."), QStringLiteral("-")});
    for (const LogMenuItem& item : newestLogs(folder)) logname_->addItem(item.label, item.fileName);
    logname_->setCurrentIndex(0);
    previousEntry_ = 0;
    logNameNoChangeEvent_ = false;
}

// Selects a popup entry (added at the end when it is not there) without acting on it.
void log1::selectEntry(const QString& text) {
    logNameNoChangeEvent_ = true;
    if (logname_->findText(text) < 0) logname_->addItem(text);
    logname_->setCurrentText(text);
    previousEntry_ = logname_->currentIndex();
    logNameNoChangeEvent_ = false;
}

void log1::lognameChanged(int index) {
    if (logNameNoChangeEvent_ || index < 0) return;
    const QString text = logname_->itemText(index);
    const QString file = logname_->itemData(index).toString();
    if (index == 0) {
        displaylog();
    } else if (index == 1) {
        openLogAction();
    } else if (index == 2) {
        openRangeAction();
    } else if (!file.isEmpty()) {
        openLog(QDir(encodedecode::logsFolder()).filePath(file));
    } else if (rememberFiles_.contains(text)) {
        openLog(rememberFiles_.value(text));
    } else if (rememberRanges_.contains(text)) {
        const auto range = rememberRanges_.value(text);
        openRange(range.first, range.second);
    } else {
        selectEntry(logname_->itemText(previousEntry_));  // the separator: no change
    }
}

void log1::openLogAction() {
    const QString file =
        QFileDialog::getOpenFileName(this, TR::TROpenLog_ell(), encodedecode::logsFolder());
    if (file.isEmpty()) {
        selectEntry(logname_->itemText(previousEntry_));
        return;
    }
    openLog(file);
}

void log1::openRangeAction() {
    if (!rangeSheet_) rangeSheet_ = new LogRangeDialog(this);  // kept: the last choice stays
    rangeSheet_->exec();
    if (!rangeSheet_->StartDate || !rangeSheet_->EndDate) {
        selectEntry(logname_->itemText(previousEntry_));
        return;
    }
    openRange(*rangeSheet_->StartDate, *rangeSheet_->EndDate);
}

void log1::dayStartChanged(int index) {
    encodedecode::resWrite(QString::number(index), SettingsIds::LogDayStartHour, QFileInfo(), true);
    openLog({});
}

QString log1::suggestedReportName() const {
    reports::ReportContext context;
    context.saveStart = QDateTime::currentDateTime();
    context.logName = logname_->currentText();
    context.rangeFirst = rangeFirst_;
    context.rangeLast = rangeLast_;
    return reports::suggestedFileName(reportOptions_, model_->rows(), context);
}

bool log1::saveReportTo(const QString& path) {
    reports::ReportContext context;
    context.saveStart = QDateTime::currentDateTime();
    context.logName = logname_->currentText();
    context.rangeFirst = rangeFirst_;
    context.rangeLast = rangeLast_;
    context.station = reports::readStationDetails();
    QString error;
    if (reports::saveReport(path, reports::writeReport(model_->rows(), reportOptions_, context),
                            error))
        return true;
    Seam<encodedecode::AlertService>::get().dialog(TR::TRThereWasAnErrorCreatingTheExportFile_() +
                                                   u' ' + error);
    return false;
}

void log1::saveAsClicked() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, TR::TRSaveAs_ell(),
                                                      QDir(folder).filePath(suggestedReportName()));
    if (!path.isEmpty()) saveReportTo(path);
}

void log1::showReadError(const QString& file, const QString& error) {
    Seam<encodedecode::AlertService>::get().dialog(
        QStringLiteral("There was an error reading file “") + QFileInfo(file).fileName() +
        QStringLiteral("”. (") + error + u')');
}

void log1::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

}  // namespace logwindow
