#include "logging/history/PlayHistory.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/ZuListboxBasic.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/history/PlayHistoryScan.h"
#include "logging/logwindow/LogWindowHost.h"
#include "platform/TimeSource.h"
#include "platform/system/HeldKeys.h"

using namespace playhistory;

namespace {

constexpr int kDateColumnWidth = 80;

QPointer<PlayHistory> openWindow;
bool inProgress = false;

QString hourHeading(int hour) {
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + (hour < 12 ? u'a' : u'p');
}

// Shift, Control and Option (Alt) held as the scan ends give sample plays.
bool sampleKeysHeld() {
    const Qt::KeyboardModifiers held = platform::HeldKeys::modifiers();
    return (held & Qt::ShiftModifier) && (held & Qt::ControlModifier) && (held & Qt::AltModifier);
}

void fillSample(PlayHistoryScan& scan) {
    scan = PlayHistoryScan(TrackKeys{});
    const QLocale locale;
    QDateTime at = platform::currentDateTime();
    for (int i = 0; i < 210; ++i) {
        at = at.addSecs(-11880);
        scan.addPlay(locale.toString(at.date(), QLocale::ShortFormat),
                     at.date().toString(Qt::ISODate), at.time().hour());
    }
}

// A cell whose row and column are both even (counted from 0, the date column being 0) is a
// shade brighter than its row, a little less in the dark appearance, so that the grid reads
// as a chequer over the striped rows. A row already at full brightness gets the shade the
// other way.
class CheckeredCells final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() % 2 != 0 || index.column() % 2 != 0) return;
        const QPalette& palette = option->palette;
        const QColor row = (option->features & QStyleOptionViewItem::Alternate)
                               ? palette.color(QPalette::AlternateBase)
                               : palette.color(QPalette::Base);
        const bool dark = palette.color(QPalette::Base).valueF() < 0.5;
        const float step = dark ? 0.01f : 0.02f;
        float h = 0, sat = 0, v = 0, a = 0;
        row.getHsvF(&h, &sat, &v, &a);
        const float shaded = v + step <= 1.0f ? v + step : v - step;
        option->backgroundBrush = QColor::fromHsvF(h, sat, shaded, a);
    }
};

}  // namespace

PlayHistory* PlayHistory::current() { return openWindow.data(); }

void PlayHistory::showHistory(std::int64_t record, bool modal) {
    if (inProgress) return;
    inProgress = true;
    encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
    // Whatever happens, the wait window goes and the flag clears.
    struct Finish {
        encodedecode::DialogService& wait;
        ~Finish() { wait.hideme(); }
    } finish{wait};
    catchAll("PlayHistory.showHistory", [&] {
        // The window belongs to the one it was asked from (the track editor, a modal window
        // itself, or the main window), so that it opens in front of it.
        QWidget* caller = QApplication::activeModalWidget();
        if (!caller) caller = QApplication::activeWindow();
        if (!openWindow) openWindow = new PlayHistory(caller);
        PlayHistory& window = *openWindow;
        if (window.parentWidget() != caller) window.setParent(caller, window.windowFlags());
        window.hide();
        window.map_->setRowCount(0);
        wait.showme(true);
        TrackKeys keys;
        QString shown;
        if (zuDbMod::hasZuData()) {
            zuDb& db = zuDbMod::zuData();
            keys = {db.title(record, 0), db.artistFull(record, 0), db.filepath(record, 0),
                    db.UniqueID(record, 0)};
            shown = db.displayTitleAndArtist(record, 0, false);
        }
        window.title_->setText(TR::TRPlayHistory() + QStringLiteral(":  ") + shown);
        const QString logs = encodedecode::logsFolder();
        if (logs.isEmpty() || !QDir(logs).exists()) {
            wait.hideme();
            Seam<encodedecode::AlertService>::get().dialog(TR::TRTheLogsFolderCouldNotBeFound_());
            return;
        }
        logwindow::LogWindowHost& host = Seam<logwindow::LogWindowHost>::get();
        PlayHistoryScan scan(keys);
        // Between the lines: a turn of playback, then the events (the wait window draws, a
        // click on its Cancel is taken in).
        const bool finished = scan.read(logFiles(logs), [&] {
            host.mainloop();
            return !host.waitCancelPressed(true);
        });
        if (!finished) return;
        if (sampleKeysHeld()) fillSample(scan);
        host.mainloop();
        window.fill(scan);
        host.mainloop();
        wait.hideme();
        // The modality is set before the window shows: once shown, exec() can no longer make
        // it modal, and the main window would take clicks while the call waits for it.
        window.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        wait.fadeMe(&window, false, -1);
        window.raise();
        window.activateWindow();
        window.map_->setFocus();
        if (modal) window.exec();
    });
    if (modal || !openWindow || !openWindow->isVisible()) inProgress = false;
}

PlayHistory::PlayHistory(QWidget* caller)
    : QDialog(caller),
      title_(new QLabel(QStringLiteral("Play History for:"), this)),
      total_(new QLabel(TR::TRTotalPlays() + QStringLiteral(": 0"), this)),
      map_(new ZuListboxBasic(this)),
      print_(new QPushButton(TR::TRPrint(), this)),
      ok_(new QPushButton(TR::TROK(), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(TR::TRPlayHistory());
    // A zoom button only: no close or minimise button (OK, Escape and Close Window close it).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(640, 200);
    setMaximumSize(32000, 32000);
    resize(793, 455);
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    map_->setColumnCount(25);
    QStringList headings{TR::TRDate()};
    for (int hour = 0; hour < 24; ++hour) headings << hourHeading(hour);
    map_->setHorizontalHeaderLabels(headings);
    map_->verticalHeader()->hide();
    map_->verticalHeader()->setDefaultSectionSize(16);
    map_->setAlternatingRowColors(true);
    map_->setItemDelegate(new CheckeredCells(map_));
    map_->setShowGrid(false);
    map_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    map_->setSelectionMode(QAbstractItemView::SingleSelection);
    map_->setSelectionBehavior(QAbstractItemView::SelectRows);
    map_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    map_->setColumnWidth(0, kDateColumnWidth);
    map_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 1; column < 25; ++column)
        map_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    map_->installEventFilter(this);
    // Any heading sorts by date, the direction turning with each click.
    connect(map_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
        catchAll("PlayHistory.Map.SortColumn", [this] { sortByDate(!newestFirst_); });
    });
    print_->setAutoDefault(false);
    connect(print_, &QPushButton::clicked, this,
            [this] { catchAll("PlayHistory.PushButton2", [this] { print(); }); });
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this,
            [this] { catchAll("PlayHistory.OK", [this] { accept(); }); });

    auto* top = new QHBoxLayout;
    top->addWidget(title_, 1);
    top->addWidget(total_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(top);
    layout->addWidget(map_, 1);
    layout->addLayout(buttons);
    encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, false);
    // In front, File > Close Window closes it.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        catchAll("PlayHistory.FileCloseWindow", [this] { close(); });
        return true;
    });
}

void PlayHistory::print() {
    Seam<logwindow::LogWindowHost>::get().printGrid(map_, title_->text(), total_->text());
}

void PlayHistory::fill(const PlayHistoryScan& scan) {
    const std::vector<HistoryRow> rows = scan.rows();
    map_->setRowCount(static_cast<int>(rows.size()));
    // The Date column is 80 wide, and wider where the desktop's short date needs more room
    // ("29 Dec 2026"), so that no date is cut; the hour columns share the rest.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, map_) + 1);
    int dateWidth = kDateColumnWidth;
    for (const HistoryRow& row : rows)
        dateWidth =
            std::max(dateWidth, map_->fontMetrics().horizontalAdvance(row.dateText) + margins);
    map_->setColumnWidth(0, dateWidth);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const HistoryRow& row = rows[static_cast<std::size_t>(r)];
        auto* date = new QTableWidgetItem(row.dateText);
        date->setData(Qt::UserRole, row.sortKey);
        map_->setItem(r, 0, date);
        for (int hour = 0; hour < 24; ++hour) {
            const int count = row.plays[static_cast<std::size_t>(hour)];
            auto* cell = new QTableWidgetItem(playsGlyph(count));
            cell->setData(Qt::UserRole, count);
            cell->setTextAlignment(Qt::AlignCenter);
            map_->setItem(r, hour + 1, cell);
        }
    }
    newestFirst_ = true;
    total_->setText(TR::TRTotalPlays() + QStringLiteral(": ") + QString::number(scan.total()));
    map_->scrollToTop();
}

void PlayHistory::sortByDate(bool newestFirst) {
    newestFirst_ = newestFirst;
    // The sort key is the row's date tag; the table sorts on the tag held as the item's text
    // order, so sort by it through a temporary column of keys.
    QList<QList<QTableWidgetItem*>> rows;
    for (int r = 0; r < map_->rowCount(); ++r) {
        QList<QTableWidgetItem*> items;
        for (int c = 0; c < 25; ++c) items << map_->takeItem(r, c);
        rows << items;
    }
    std::stable_sort(rows.begin(), rows.end(), [newestFirst](const auto& a, const auto& b) {
        const QString ka = a[0]->data(Qt::UserRole).toString();
        const QString kb = b[0]->data(Qt::UserRole).toString();
        return newestFirst ? ka > kb : ka < kb;
    });
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 25; ++c) map_->setItem(r, c, rows[r][c]);
}

bool PlayHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == map_) {
        if (event->type() == QEvent::FocusIn) hasFocus = true;
        if (event->type() == QEvent::FocusOut) hasFocus = false;
    }
    return QDialog::eventFilter(watched, event);
}

void PlayHistory::keyPressEvent(QKeyEvent* event) {
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Period && command)) {
        ok_->click();
        return;
    }
    // File > Close Window: the window is modal, so the menu bar's own key does not reach it.
    if (event->key() == Qt::Key_W && command) {
        catchAll("PlayHistory.FileCloseWindow", [this] { close(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing keeps the frame for the next window, fades the window out and ends the running
// call.
void PlayHistory::done(int result) {
    catchAll("PlayHistory.Close", [this] {
        encodedecode::windowPositionPrefs(*this);
        Seam<encodedecode::DialogService>::get().fadeMe(this, true, -1);
    });
    inProgress = false;
    QDialog::done(result);
}
