/*
 * Turns two choices, a source and a category, into an import action text. Clicks on the sources
 * pass through sourceClicked, which keeps at most one on and decides whether Continue is enabled.
 * Category choices, whether made by the user or by the window itself, end in
 * ImportCategory_Change, which turns a row into importCats_. Continue combines importCats_ with
 * the source that is on, and dialog() returns the result once the modal loop ends. The rows are
 * rebuilt on each mouse press, so positions after the separator hold only until the next rebuild.
 */
#include "events/editor/ImportActionDialog.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "events/editor/EditorWindowLook.h"
#include "events/editor/EventTargetChoosers.h"
#include "import/ImportState.h"
#include "library/events/EventRowTexts.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"

namespace {

// Slashes become hyphens because "/" separates categories in a category text: a date written d/m/y
// would otherwise read as three of them.
QString todayRow() {
    QString date = QLocale::system().toString(platform::currentDate(), QLocale::ShortFormat);
    return QLatin1Char(' ') + date.replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') +
           TR::TRImport();
}

QLabel* rightLabel(QWidget& window, const QString& text, const QRect& at) {
    QLabel* label = eventeditor::label(window, text, at);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

ImportActionDialog::ImportActionDialog(QWidget* parent) : QDialog(parent) {
    eventeditor::fixedDialog(*this, TR::TRAddEvent_col_ImportFiles(), QSize(348, 219));
    QWidget* canvas = eventeditor::group(*this, QRect(148, 12, 180, 97));
    const auto source = [canvas](const QString& text, const QRect& inWindow) {
        // Positions are given in window coordinates and shifted to the group's own: (157, 20) in a
        // group at (148, 12) becomes (9, 8).
        return eventeditor::radio(*canvas, text, inWindow.translated(-canvas->pos()));
    };
    Folder_ = source(TR::TRFolder(), QRect(157, 20, 80, 20));
    iTunesSpot_ = source(TR::TRiTunesLibrary(), QRect(157, 47, 162, 20));
    iTunesFull_ = source(TR::TRiTunes_FullScan_(), QRect(157, 74, 162, 20));
    // At most one source is on, and none at first (a cancelled folder chooser turns the
    // folder off again). A click on a source that is on leaves it on, as on any radio button.
    for (QRadioButton* button : {Folder_, iTunesSpot_, iTunesFull_}) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusion is
        // done by hand in sourceClicked.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::clicked, this, [this, button] {
            catchAll("App.UnhandledException", [this, button] {
                if (!button->isChecked()) button->setChecked(true);
                sourceClicked(button);
            });
        });
    }
    rightLabel(*this, TR::TRImportType_col(), QRect(20, 19, 131, 20));
    rightLabel(*this, TR::TRImportToCategory_col(), QRect(20, 128, 131, 20));
    ImportCategory_ = new QComboBox(this);
    ImportCategory_->setGeometry(157, 129, 171, 20);
    eventeditor::smallFont(*ImportCategory_);
    ImportCategory_->installEventFilter(this);
    // activated fires for the user's choices only, not for setCurrentIndex, so select() has to
    // call the handler itself.
    connect(ImportCategory_, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        catchAll("addEventImportFiles.ImportCategory.Change",
                 [this, row] { ImportCategory_Change(row); });
    });
    PushButton2_ = eventeditor::button(*this, TR::TRCancel(), QRect(156, 179, 80, 20));
    eventeditor::cancelOnControlPeriod(*this, *PushButton2_);
    PushButton1_ = eventeditor::button(*this, TR::TRContinue(), QRect(248, 179, 80, 20));
    PushButton1_->setDefault(true);
    PushButton1_->setEnabled(false);
    connect(PushButton1_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton1_Action(); }); });
    connect(PushButton2_, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { PushButton2_Action(); }); });
    eventeditor::keyboardOrder(
        {Folder_, iTunesSpot_, iTunesFull_, PushButton2_, PushButton1_, ImportCategory_});
    catchAll("addEventImportFiles.ImportCategory.Open", [this] {
        buildRows();
        select(kNoCategory);
    });
}

// Clearing first means that Escape or closing the window also returns the empty text, since only
// Continue fills it.
QString ImportActionDialog::dialog() {
    actionText_.clear();
    exec();
    return actionText_;
}

// The order of the fixed rows must match enum Row. Clearing and refilling loses the current row,
// so callers select one afterwards.
void ImportActionDialog::buildRows() {
    ImportCategory_->clear();
    ImportCategory_->addItem(TR::TREditCategories_ell());
    ImportCategory_->addItem(TR::TRSelectMultiple_ell());
    ImportCategory_->addItem(autoimport::useGenreTags() ? TR::TRSameasGenreTag()
                                                        : TR::TRUncategorized());
    ImportCategory_->addItem(TR::TRSameAsParentFolder());
    ImportCategory_->addItem(todayRow());
    ImportCategory_->insertSeparator(kSeparator);
    if (!zuDbMod::hasZuData()) return;
    const zuDb& db = zuDbMod::zuData();
    // Category 1 gets no row here. Category n lands on row n + 4, so category 2 is row 6, the
    // first after the separator.
    for (std::int64_t n = 2; n <= db.catListCount(); ++n) ImportCategory_->addItem(db.catList(n));
}

void ImportActionDialog::select(int row) {
    ImportCategory_->setCurrentIndex(row);
    ImportCategory_Change(row);
}

// A category keeps its choice by its name: one added or removed meanwhile never shifts it onto
// another, and a chosen category that is gone gives way to the no-category row.
void ImportActionDialog::ImportCategory_MouseDown() {
    // Row and name are read before buildRows, which clears both.
    int row = ImportCategory_->currentIndex();
    const QString chosen = row > kSeparator ? ImportCategory_->itemText(row) : QString();
    buildRows();
    // Selecting this row again would open the category window on a mere press of the pop-up.
    if (row == kSelectMultiple) row = kNoCategory;
    if (row > kSeparator) {
        const int found = ImportCategory_->findText(chosen, Qt::MatchFixedString);
        // The search ignores case and covers the fixed rows too, so a hit at or above the
        // separator counts as not found, like -1.
        row = found > kSeparator ? found : kNoCategory;
    }
    // Running the change step again also refreshes importCats_, for instance when the today row
    // now shows a newer date.
    select(row);
}

void ImportActionDialog::ImportCategory_Change(int row) {
    // A call arriving while another is still waiting for a category window's answer is dropped.
    if (selecting_) return;
    selecting_ = true;
    eventeditor::EventTargetChoosers& choosers = Seam<eventeditor::EventTargetChoosers>::get();
    const auto cancelled = [](const QString& answer) {
        // A refused login answers the empty text: no category, as a cancel.
        return answer.isEmpty() || answer == QLatin1String("*cancel");
    };
    // This step replaces row, and the tests below then act on the new value, so it must come
    // first.
    if (row == kEditCategories) {
        const QString answer = choosers.categoryWindow({}, this);
        if (cancelled(answer)) {
            row = kNoCategory;
        } else {
            buildRows();
            // Only the first category of the answer is used: "Jazz/Rock" selects the row "Jazz".
            row = ImportCategory_->findText(answer.section(QLatin1Char('/'), 0, 0),
                                            Qt::MatchFixedString);
        }
        ImportCategory_->setCurrentIndex(row);
    }
    if (row == kSelectMultiple) {
        const QString answer = choosers.categoryWindow(QStringLiteral("Import"), this);
        if (cancelled(answer)) {
            row = kNoCategory;
            ImportCategory_->setCurrentIndex(row);
        } else {
            // The joined answer is kept whole, and no test below overwrites it while row stays
            // kSelectMultiple.
            importCats_ = answer;
        }
    }
    if (row == kNoCategory) importCats_.clear();
    // Stores a fixed marker instead of the row's translated text.
    if (row == kSameAsFolder) importCats_ = QString::fromLatin1(autoimport::kSameAsFolder);
    if (row >= kToday && row != kSeparator) importCats_ = ImportCategory_->itemText(row);
    selecting_ = false;
}

void ImportActionDialog::sourceClicked(QRadioButton* source) {
    // Clicking a source turns the others off; Continue follows the clicked one.
    for (QRadioButton* button : {Folder_, iTunesSpot_, iTunesFull_})
        if (button != source) button->setChecked(false);
    // A click on the folder source asks for a folder each time, even when it was already on.
    if (source == Folder_) {
        Folder_Action();
        return;
    }
    PushButton1_->setEnabled(source->isChecked());
}

void ImportActionDialog::Folder_Action() {
    if (!Folder_->isChecked()) {
        myFolder_.clear();
        PushButton1_->setEnabled(false);
        return;
    }
    PushButton1_->setEnabled(true);
    const QString folder = Seam<encodedecode::DialogService>::get().selectFolder(
        this, TR::TRSelect(), TR::TRAddEvent_col_ImportFiles(),
        TR::TRSelectAFolderOrDriveToScanForNewFiles_(), QStringLiteral("special/any"));
    // On a click the other sources were turned off before the chooser opened, so a cancel leaves
    // none on and Continue must be disabled.
    if (folder.isEmpty()) {
        Folder_->setChecked(false);
        PushButton1_->setEnabled(false);
        return;
    }
    // The folder by its colon path, which ends in ":" (the engine reads it back).
    myFolder_ = encodedecode::ClassicPath(QFileInfo(folder));
}

void ImportActionDialog::PushButton1_Action() {
    namespace rt = events::rowtext;
    QString source;
    // myFolder_ may still hold an earlier folder while another source is on, so it is read only
    // when the folder source is checked.
    if (Folder_->isChecked()) source = rt::importFolderSource(myFolder_);
    if (iTunesSpot_->isChecked()) source = rt::importMediaSource(false);
    if (iTunesFull_->isChecked()) source = rt::importMediaSource(true);
    actionText_ = rt::importFiles(importCats_, source);
    accept();
}

void ImportActionDialog::PushButton2_Action() {
    actionText_.clear();
    reject();
}

// The filter runs before the combo box handles the press, so the pop-up opens with the rebuilt
// rows. The press is then passed on, or the pop-up would not open.
bool ImportActionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImportCategory_ && event->type() == QEvent::MouseButtonPress)
        catchAll("addEventImportFiles.ImportCategory.MouseDown",
                 [this] { ImportCategory_MouseDown(); });
    return QDialog::eventFilter(watched, event);
}
