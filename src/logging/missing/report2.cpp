#include "logging/missing/report2.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/Contextual1.h"
#include "controls/MenuChoice.h"
#include "controls/SkinColor.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/PlainText.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/ReportCloseKeys.h"
#include "logging/missing/MissingFiles.h"
#include "logging/missing/MissingFilesHost.h"
#include "platform/TickClock.h"
#include "platform/files/FileWriting.h"

namespace missingfiles {

namespace {

QPointer<report2> openWindow;
// The tick at which filling a list next lets the main loop run; kept from one list to the next.
std::int64_t nextMainLoopTick = 0;
report2::FileChooser chooser;

MissingFilesHost& host() { return Seam<MissingFilesHost>::get(); }
encodedecode::AlertService& alert() { return Seam<encodedecode::AlertService>::get(); }

ZuPushButton* boldButton(const QString& caption, int width, QWidget* parent) {
    auto* button = new ZuPushButton(caption, parent);
    button->setBold(true);
    button->setMinimumSize(width, 29);
    return button;
}

QString chooseFile(QWidget* parent, const QString& prompt) {
    if (chooser) return chooser(parent, prompt);
    QFileDialog dialog(parent, prompt);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, TR::TRSelect());
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

void report2::setFileChooserForTesting(FileChooser fileChooser) {
    chooser = std::move(fileChooser);
}

report2* report2::current() { return openWindow.data(); }

report2& report2::showReport(const std::vector<Index>& records) {
    if (!openWindow) openWindow = new report2;
    report2& window = *openWindow;
    window.fill(records);
    return window;
}

// A floating window: it stays above the program's other windows while the program is in front
// (the operator works in the main window with its selection), and goes back to the ordinary
// level when another program comes to the front.
report2::report2()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      logbox_(new ZuListBox(this)),
      info_(new QLabel(QStringLiteral("Explanation Text"), this)),
      saveAs_(boldButton(TR::TRSaveAs_ell(), 100, this)),
      ok_(boldButton(TR::TROK(), 84, this)),
      find_(boldButton(TR::TRFind(), 88, this)),
      remove_(boldButton(TR::TRRemove(), 88, this)),
      removeAll_(boldButton(TR::TRRemoveAll(), 100, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // In front, File > Close Window fades it out and closes it.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        catchAll("report2.FileCloseWindow", [this] { fadeOutAndClose(); });
        return true;
    });
    setWindowTitle(TR::TRKelvaraReport());
    setMinimumSize(300, 200);
    QFont bold = info_->font();
    bold.setBold(true);
    info_->setFont(bold);

    logbox_->setColumnCount(3);
    logbox_->setHorizontalHeaderLabels({TR::TRTitle(), TR::TRArtist(), TR::TRPath()});
    logbox_->setColumnWidth(0, 200);
    logbox_->setColumnWidth(1, 200);
    logbox_->horizontalHeader()->setStretchLastSection(true);
    logbox_->verticalHeader()->hide();
    logbox_->setRowHeight(20);
    logbox_->drawStripes = true;
    logbox_->setShowGrid(false);
    logbox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    find_->setEnabled(false);
    remove_->setEnabled(false);
    ok_->setDefault(true);

    logbox_->Change = [this] { selectionChanged(); };
    // A click hands the clicked row's track to the main window, also within a selection.
    logbox_->CellClick = [this](int row, int, int, int) {
        host().setCurrentSelectedRecord(recordAt(row));
        return false;
    };
    logbox_->DoubleClick = [this] {
        if (find_->isEnabled()) find_->Push();
    };
    // Backspace and Delete press Remove.
    logbox_->KeyDown = [this](const QString& key) {
        if (key != QString(QChar(8)) && key != QString(QChar(127))) return false;
        if (remove_->isEnabled()) remove_->Push();
        return true;
    };
    logbox_->ConstructContextualMenu = [this](QMenu& menu, QPoint) { return fillTrackMenu(menu); };
    connect(saveAs_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report2.SaveAsButt.MouseUp", [this] {
            const QString start =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                QStringLiteral("/Kelvara Missing Files");
            const QString path =
                QFileDialog::getSaveFileName(this, TR::TRSaveKelvaraReport(), start);
            if (!path.isEmpty()) saveTo(path);
        });
    });
    // OK takes the floating scroll bar away at once, fades the window out and closes it.
    connect(ok_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report2.OKButt.MouseUp", [this] {
            if (logbox_->FloatScroll) logbox_->FloatScroll->hide();
            fadeOutAndClose();
        });
    });
    connect(find_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("report2.bFind.MouseUp", [this] { find(); }); });
    connect(remove_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("report2.bRemove.MouseUp", [this] { removeSelected(); }); });
    connect(removeAll_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("report2.bRemoveAll.MouseUp", [this] { removeAll(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(remove_);
    buttons->addWidget(removeAll_);
    buttons->addStretch();
    buttons->addWidget(saveAs_);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 14, 1, 12);
    layout->addWidget(info_);
    layout->addWidget(logbox_, 1);
    layout->addLayout(buttons);
    resize(750, 420);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

report2::~report2() = default;

void report2::fill(const std::vector<Index>& records) {
    hide();
    setWindowFlag(Qt::WindowStaysOnTopHint,
                  QGuiApplication::applicationState() == Qt::ApplicationActive);
    logbox_->hide();
    logbox_->setRowCount(0);
    if (!zuDbMod::hasZuData()) return;
    for (const Index record : records) {
        // Playback goes on while a long list fills, at most every 15 ticks; a clock that
        // went back more than 30 ticks starts the count again.
        const std::int64_t now = platform::ticks();
        if (nextMainLoopTick < now || nextMainLoopTick - now > 30) {
            nextMainLoopTick = now + 15;
            host().mainloop();
        }
        addRow(record);
    }
    logbox_->show();
    Seam<encodedecode::DialogService>::get().hideme();
    updateInfo();
    Seam<encodedecode::DialogService>::get().fadeMe(this, false, -1);
    raise();
    activateWindow();
    logbox_->setFocus();
    logbox_->FloatScrollRefresh();
    if (logbox_->FloatScroll) logbox_->FloatScroll->ShowMe();
}

void report2::addRow(Index record) {
    zuDb& db = zuDbMod::zuData();
    const int row = logbox_->rowCount();
    logbox_->insertRow(row);
    const QString cells[] = {db.title(record, 0), db.artist(record, 0), db.filepath(record, 0)};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (column == 0) item->setData(Qt::UserRole, QVariant::fromValue<qint64>(record));
        logbox_->setItem(row, column, item);
    }
}

report2::Index report2::recordAt(int row) const {
    const QTableWidgetItem* item = logbox_->item(row, 0);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

std::vector<report2::Index> report2::rows() const {
    std::vector<Index> records;
    for (int row = 0; row < logbox_->rowCount(); ++row) records.push_back(recordAt(row));
    return records;
}

void report2::removeRowOf(Index record) {
    for (int row = 0; row < logbox_->rowCount(); ++row)
        if (recordAt(row) == record) {
            logbox_->removeRow(row);
            return;
        }
}

// One pass from the last row up: a Find that relinks thousands of tracks does not search
// the list once for each.
void report2::removeRowsOf(const std::vector<Index>& records) {
    const QSet<Index> gone(records.begin(), records.end());
    for (int row = logbox_->rowCount(); row-- > 0;)
        if (gone.contains(recordAt(row))) logbox_->removeRow(row);
}

void report2::updateInfo() {
    info_->setText(infoText(logbox_->rowCount()));
    if (logbox_->rowCount() > 0 && logbox_->selectionModel()->selectedRows().isEmpty())
        logbox_->selectRow(0);
}

// The count line takes the desktop's own label colour, readable on the program's dark
// palette; behind it the window shows the theme's bar colour, in place of the translucent
// backdrop this desktop does not offer.
void report2::PerformAction() {
    QPalette label = info_->palette();
    label.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    info_->setPalette(label);
    QPalette window = palette();
    window.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBarColor()));
    setPalette(window);
    setAutoFillBackground(true);
    update();
}

void report2::selectionChanged() {
    const int current = logbox_->selectionModel()->hasSelection()
                            ? logbox_->selectionModel()->selectedRows().value(0).row()
                            : -1;
    find_->setEnabled(current >= 0);
    remove_->setEnabled(current >= 0);
    if (current >= 0) host().setCurrentSelectedRecord(recordAt(current));
}

// The stored Track menu with only Show History and Edit shown, for the selected row's track
// (the list selected the row under the pointer first).
bool report2::fillTrackMenu(QMenu& menu) {
    if (!logbox_->selectionModel()->hasSelection()) return false;
    Contextual1::instance().copyInto(QStringLiteral("TrackMenu"), menu);
    Contextual1::setAllVisible(menu, false);
    Contextual1::setVisible(menu, {"TrackShowHistory", "TrackEdit"}, true);
    for (QAction* action : menu.actions()) {
        if (!action->isVisible()) continue;
        const QString command = action->objectName();
        action->setEnabled(host().hasTrackCommand(command));
        menuchoice::onChosen(action, this, [name = command] {
            catchAll("report2.TrackMenu", [&] { host().runTrackCommand(name); });
        });
    }
    return true;
}

void report2::saveTo(const QString& path) {
    QStringList lines;
    for (int row = 0; row < logbox_->rowCount(); ++row) {
        QStringList cells;
        // One row a line, one column a field: the title and artist on one line of plain
        // text, the location with all but its tabs and line breaks, as it leads to its file.
        for (int column = 0; column < 3; ++column) {
            const QString text =
                logbox_->item(row, column) ? logbox_->item(row, column)->text() : QString();
            cells << (column == 2 ? plaintext::pathOnOneLine(text) : plaintext::oneLine(text));
        }
        lines << cells.join(u'\t');
    }
    // A file that cannot be written is told, as the report window's Save As tells it; the
    // list stays.
    const platform::WriteResult written =
        platform::writeFileAtomically(path, lines.join(u'\n').toUtf8());
    if (!written.ok()) alert().dialog(written.message);
}

void report2::find() {
    if (!zuDbMod::hasZuData()) return;
    const QModelIndexList selected = logbox_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    zuDb& db = zuDbMod::zuData();
    const Index record = recordAt(selected.first().row());
    const QString name = db.filename(record, 0);
    QApplication::clipboard()->setText(searchHint(name, db.title(record, 0)));
    const QString prompt = QStringLiteral("Please locate “") + name + QStringLiteral("”.\n") +
                           QStringLiteral(
                               "Hint: track info is on the Clipboard. Paste it into "
                               "the Search box.");
    const QString path = chooseFile(this, prompt);
    if (path.isEmpty()) return;
    const QFileInfo chosen(path);
    // Only a file the library can play becomes the track's file.
    if (!isPlayableFile(chosen)) {
        alert().dialog(QStringLiteral("“%1” is no sound or video file that Kelvara can play; "
                                      "the track keeps its location.")
                           .arg(chosen.fileName()));
        return;
    }
    relink(db, record, chosen);
    removeRowOf(record);
    std::vector<Index> others = rows();
    const std::vector<Index> found = relinkFromFolder(db, QFileInfo(chosen.absolutePath()), others);
    removeRowsOf(found);
    updateInfo();
    if (logbox_->rowCount() == 0) {
        alert().dialog(QStringLiteral("All ") + TR::TRmissingFilesHaveBeenFound_());
        close();
    }
    if (!found.empty()) alert().dialog(foundText(static_cast<int>(found.size())));
}

void report2::removeSelected() {
    if (!zuDbMod::hasZuData()) return;
    QList<int> selected;
    for (const QModelIndex& index : logbox_->selectionModel()->selectedRows())
        selected << index.row();
    if (selected.isEmpty()) return;
    std::sort(selected.begin(), selected.end());
    zuDb& db = zuDbMod::zuData();
    for (auto row = selected.size(); row-- > 0;) {
        db.clearRecord(recordAt(selected[row]), 0);
        logbox_->removeRow(selected[row]);
    }
    const int position = std::min(selected.first(), logbox_->rowCount() - 1);
    logbox_->clearSelection();
    if (position >= 0) logbox_->selectRow(position);
    db.clearEmptyRecords();
    updateInfo();
    if (logbox_->rowCount() == 0) {
        alert().dialog(QStringLiteral("All ") + TR::TRmissingFilesWereRemovedFromTheLibrary_());
        close();
    }
}

void report2::removeAll() {
    if (!zuDbMod::hasZuData()) return;
    const std::vector<Index> records = rows();
    zuDb& db = zuDbMod::zuData();
    hide();
    encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
    wait.showme(false);
    for (const Index record : records) db.clearRecord(record, 0);
    db.clearEmptyRecords();
    db.saveDatabase();
    wait.hideme();
    alert().dialog(removedText(static_cast<int>(records.size())));
    close();
}

void report2::keyPressEvent(QKeyEvent* event) {
    catchAll("report2.KeyDown", [&] {
        if (!reportkeys::closesReport(*event)) {
            QDialog::keyPressEvent(event);
            return;
        }
        if (logbox_->FloatScroll) logbox_->FloatScroll->HideMe();
        fadeOutAndClose();
        host().focusMainWindow();
        event->accept();
    });
}

void report2::fadeOutAndClose() {
    Seam<encodedecode::DialogService>::get().fadeMe(this, true, -1);
    close();
}

// Every way of closing ends here: the main window's lists show the tracks' new state and a
// changed library is written once.
void report2::closeEvent(QCloseEvent* event) {
    catchAll("report2.Close", [&] {
        if (closing_) return;
        closing_ = true;
        if (logbox_->FloatScroll) logbox_->FloatScroll->hide();
        hide();
        host().refreshLists();
        if (zuDbMod::hasZuData() && zuDbMod::zuData().libraryChanged())
            zuDbMod::zuData().saveDatabase();
    });
    QDialog::closeEvent(event);
}

}  // namespace missingfiles
