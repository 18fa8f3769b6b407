/*
 * Lets the user choose a matching mode and fills the main window's left list with the duplicates
 * found. The Scan button runs ScanNow_Action, which shows the caution, hides the window and calls
 * scanForDups; that one switches the left pane to its duplicates view, turns the checked radio
 * button into a Mode and passes the list to duplicatescan::scan. The radio buttons are the only
 * store of the chosen mode. They outlive each use because the window is hidden, not destroyed.
 */
#include "tools/libtools/ScanForDupesDialog.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "tools/LibraryToolsHost.h"
#include "tools/wait1.h"

namespace {

LibraryToolsHost& host() { return Seam<LibraryToolsHost>::get(); }

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, int top, int width) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(20, top, width, 20);
    return b;
}

}  // namespace

ScanForDupesDialog& ScanForDupesDialog::instance() {
    // The pointer turns null if the parent window deletes the dialog, and the next call then makes
    // a new one instead of using a dead object.
    static QPointer<ScanForDupesDialog> one;
    if (!one) one = new ScanForDupesDialog(host().window());
    return *one;
}

ScanForDupesDialog::ScanForDupesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      titleArtistTime_(
          radio(this, "ScanTitleArtistTime", TR::TRMatchTitle_arist_and_fuzzy_(), 14, 298)),
      titlesArtists_(
          radio(this, "ScanTitlesArtists", TR::TRMatchBothTitleAndArtistFields(), 46, 276)),
      titles_(radio(this, "ScanTitles", TR::TRMatchExactTitlesOnly(), 78, 276)),
      fuzzy_(radio(this, "ScanFuzzy", TR::TRPerform_fuzzy_(), 110, 276)),
      cancel_(new QPushButton(TR::TRCancel(), this)),
      scanNow_(new QPushButton(TR::TRScan(), this)) {
    setObjectName(QStringLiteral("ScanForDupesDialog"));
    setWindowTitle(TR::TRScanForDuplicates());
    setFixedSize(338, 196);
    setModal(true);
    // Makes the four buttons exclusive; with the first one checked below, a mode is chosen from
    // the start.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {titleArtistTime_, titlesArtists_, titles_, fuzzy_}) group->addButton(b);
    titleArtistTime_->setChecked(true);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setGeometry(146, 156, 80, 20);
    scanNow_->setObjectName(QStringLiteral("ScanNow"));
    scanNow_->setGeometry(238, 156, 80, 20);
    scanNow_->setDefault(true);
    // Keeps Return on Scan even while Cancel has the focus.
    cancel_->setAutoDefault(false);
    // Hiding ends the modal loop in dialog() but keeps the object and its checked mode.
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("ScanForDupesDialog.Cancel.Action", [this] { hide(); }); });
    connect(scanNow_, &QPushButton::clicked, this, [this] {
        catchAll("ScanForDupesDialog.ScanNow.Action", [this] { ScanNow_Action(); });
    });
}

void ScanForDupesDialog::dialog() { exec(); }

void ScanForDupesDialog::ScanNow_Action() {
    // The answer is not looked at: the note only warns.
    Seam<encodedecode::DialogService>::get().cautionSheet(
        this, TR::TRNote_TheTracksListedMayNotBeTrueDuplicates_(), false);
    // Hidden before the scan so that the modal window does not cover the list being filled. After
    // a click, dialog() returns only when the scan is over, since this handler still runs inside
    // its loop.
    hide();
    scanForDups();
}

void ScanForDupesDialog::scanForDups() {
    wait1& wait = wait1::instance();
    // The wait window goes on every way out, a failure in the scan included.
    struct HideWait {
        wait1& w;
        ~HideWait() { w.hideme(); }
    };
    catchAll("ScanForDupesDialog.scanForDups", [&] {
        wait.showme(false);
        HideWait hideOnExit{wait};
        // Must come before the scan: it empties the list, and scan appends after whatever rows are
        // there.
        host().showDuplicatesView();
        ZuListRows* rows = host().leftList();
        // Leaves with the pane already switched to the empty duplicates view; the wait window is
        // hidden by the guard.
        if (!rows || !zuDbMod::hasZuData()) return;
        // Stays empty if no button is checked; the scan is then left out and the emptied list is
        // drawn.
        std::optional<duplicatescan::Mode> mode;
        if (fuzzy_->isChecked())
            mode = duplicatescan::Mode::SimilarTitles;
        else if (titles_->isChecked())
            mode = duplicatescan::Mode::Titles;
        else if (titlesArtists_->isChecked())
            mode = duplicatescan::Mode::TitlesArtists;
        else if (titleArtistTime_->isChecked())
            mode = duplicatescan::Mode::TitlesArtistsLengths;
        if (mode) {
            // Called only when the percentage text changes. The playback pass here can alter the
            // track count, which scan allows for by reading it again at each position.
            duplicatescan::scan(zuDbMod::zuData(), *rows, *mode, [&wait](const QString& percent) {
                wait.updateProgress(percent);
                host().mainloop();
            });
        }
        // The scan only fills in row data, so the list is drawn once at the end, also when nothing
        // matched.
        rows->Draw();
    });
}
