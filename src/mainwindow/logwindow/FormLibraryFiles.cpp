#include "mainwindow/logwindow/FormLibraryFiles.h"

#include <QFile>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_typecodes.h"
#include "decks/Controler.h"
#include "library/LibraryExportRun.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "platform/files/ExtendedAttributes.h"

namespace {

// A slice's share of the main thread, well under a main-loop tick; the progress text moves on
// every 100 tracks.
constexpr std::chrono::milliseconds kSlice{8};
constexpr zuDb::Index kProgressEvery = 100;

encodedecode::AlertService& alert() { return Seam<encodedecode::AlertService>::get(); }
encodedecode::DialogService& wait() { return Seam<encodedecode::DialogService>::get(); }
bool adminGate() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

}  // namespace

FormLibraryFiles& FormLibraryFiles::attach(form1& window) {
    FormLibraryFiles* found =
        window.findChild<FormLibraryFiles*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormLibraryFiles(window);
}

FormLibraryFiles::FormLibraryFiles(form1& window) : QObject(&window), w_(window) {
    // Commands of the application: they answer whichever window is in front.
    MenuCommands& commands = Menu::instance().commands();
    // A closed administration mode shows the login and takes the command.
    commands.addApplicationHandler(QStringLiteral("FileExportLibrary"), this, [this] {
        if (!adminGate()) return true;
        catchAll("zuDb.dbExport", [&] { exportLibrary(); });
        return false;
    });
    commands.addApplicationHandler(QStringLiteral("FileImportLibrary"), this, [this] {
        if (!adminGate()) return true;
        catchAll("zuDb.dbImport", [&] { importLibrary(); });
        return false;
    });
}

FormLibraryFiles::~FormLibraryFiles() = default;

bool FormLibraryFiles::busy() const { return export_ || reading_ || import_; }

bool FormLibraryFiles::exportTo(const QString& path) {
    return catchAll(
        "zuDb.dbExport",
        [&] {
            if (!zuDbMod::hasZuData() || busy()) return false;
            // The hot keys first: one naming no record ends the export before any file is made.
            QHash<QString, zuDb::Index> hotkeys;
            for (const auto& [key, record] : w_.hotkeys()) hotkeys.insert(key, record);
            auto run = std::make_unique<LibraryExportRun>(zuDbMod::zuData(), hotkeys);
            auto file = std::make_unique<QSaveFile>(path);
            if (!file->open(QIODevice::WriteOnly)) {
                alert().dialog(TR::TRThereWasAnErrorCreatingTheExportFile_());
                return false;
            }
            export_ = std::move(run);
            file_ = std::move(file);
            file_->write(LibraryExportRun::header());
            progress_.clear();
            wait().showme(false);
            nextSlice(&FormLibraryFiles::exportSlice);
            return true;
        },
        false);
}

bool FormLibraryFiles::importFrom(const QString& path) {
    if (!zuDbMod::hasZuData() || busy()) return false;
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        alert().dialog(QStringLiteral(
            "There was an error opening the file. It may be open in another application or "
            "you may not have the proper ownership and permissions."));
        return false;
    }
    // The file is read and checked on a worker; the library is not touched until it is.
    reading_ = std::make_unique<QFutureWatcher<LibraryImportRun::Rows>>();
    QFutureWatcher<LibraryImportRun::Rows>* watcher = reading_.get();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        catchAll("zuDb.dbImport", [&] {
            LibraryImportRun::Rows rows = watcher->result();
            reading_.release()->deleteLater();
            fileRead(std::move(rows));
        });
    });
    watcher->setFuture(QtConcurrent::run([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return LibraryImportRun::Rows{LibraryImportRun::Refusal::Unreadable, {}, {}};
        return LibraryImportRun::read(file.readAll());
    }));
    progress_.clear();
    wait().showme(false);
    return true;
}

// The next slice once the events waiting meanwhile, the main loop's ticks among them, have run.
void FormLibraryFiles::nextSlice(void (FormLibraryFiles::*slice)()) {
    QTimer::singleShot(0, this, [this, slice] {
        const bool ran = catchAll("zuDb.dbImport", [&] {
            (this->*slice)();
            return true;
        });
        if (!ran) end(false);
    });
}

void FormLibraryFiles::showProgress(const QString& text) {
    if (text.isEmpty() || text == progress_) return;
    progress_ = text;
    wait().updateProgress(text);
}

void FormLibraryFiles::exportSlice() {
    if (!export_) return;
    // The library the run reads is the one installed, or the run ends.
    if (!zuDbMod::hasZuData() || &zuDbMod::zuData() != &export_->library()) {
        file_->cancelWriting();
        end(false);
        return;
    }
    const zuDb::Index at = export_->position() - export_->position() % kProgressEvery;
    if (at > 0 && export_->total() > 0)
        showProgress(QString::number(qRound(100.0 * double(at) / double(export_->total()))) + u'%');
    QByteArray lines;
    const bool done = export_->step(lines, kSlice);
    if (file_->write(lines) != lines.size()) {
        file_->cancelWriting();
    } else if (!done) {
        nextSlice(&FormLibraryFiles::exportSlice);
        return;
    }
    const bool written = file_->commit();
    if (!written)
        alert().dialog(TR::TRThereWasAnErrorCreatingTheExportFile_());
    else
        markAsUtf8Text(file_->fileName());
    end(written);
}

// The file as a Mac reads a UTF-8 text: no type or creator code, and its text encoding named
// in the attribute the Mac's text tools read (the IANA name and the encoding's number). A file
// system that takes no such attribute leaves the file without it.
void FormLibraryFiles::markAsUtf8Text(const QString& path) {
    const QFileInfo file(path);
    encodedecode::MacType(file, QString());
    encodedecode::MacCreator(file, QString());
    platform::xattr::set(path, "user.com.apple.TextEncoding", QByteArrayLiteral("UTF-8;134217984"));
}

void FormLibraryFiles::fileRead(LibraryImportRun::Rows rows) {
    if (rows.refusal != LibraryImportRun::Refusal::None || !zuDbMod::hasZuData()) {
        wait().hideme();
        alert().dialog(LibraryImportRun::message(rows.refusal));
        end(false);
        return;
    }
    // From here on the old library is gone.
    import_ = std::make_unique<LibraryImportRun>(zuDbMod::zuData(), std::move(rows));
    import_->begin(hotkeys_);
    w_.clearHotkeys();
    nextSlice(&FormLibraryFiles::importSlice);
}

void FormLibraryFiles::importSlice() {
    if (!import_) return;
    if (!zuDbMod::hasZuData() || &zuDbMod::zuData() != &import_->library()) {
        end(false);
        return;
    }
    const zuDb::Index at = import_->lastRecord() - import_->lastRecord() % kProgressEvery;
    if (at > 0) showProgress(TR::TRTrack() + QStringLiteral(": ") + QString::number(at));
    if (!import_->step(hotkeys_, kSlice)) {
        nextSlice(&FormLibraryFiles::importSlice);
        return;
    }
    finishImport();
}

// The library in its new form everywhere: sorted, the panes refilled, the categories its
// tracks name in the category list, the rotations rebuilt, the idle deck cued again (its record
// number named a track of the old library), the playlist and the requests emptied.
void FormLibraryFiles::finishImport() {
    import_->finish();
    for (auto it = hotkeys_.constBegin(); it != hotkeys_.constEnd(); ++it)
        w_.addHotkey(it.key(), it.value());
    for (const QString& line : import_->shortRows())
        report1::instance().logline(line, false, false, false);
    if (ZuButtonMod::ZuButton* requests = w_.Requests2()) requests->setValue(false);
    w_.displaysongs(false);
    import_->addCategories();
    zuDbMod::zuData().shoeboxRefresh();
    zuDbMod::zuData().updateCatLists();
    if (w_.DeckNext) w_.DeckNext->cuebutt_click();
    w_.clearplaylist(true, false);
    w_.clearRequestList(true, true);
    wait().hideme();
    import_->end();
    end(true);
}

void FormLibraryFiles::end(bool ok) {
    if (import_) import_->end();
    wait().hideme();
    export_.reset();
    file_.reset();
    import_.reset();
    hotkeys_.clear();
    emit finished(ok);
}

void FormLibraryFiles::exportLibrary() {
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                          QStringLiteral("/Kelvara Library Export.tsv");
    const QString path = QFileDialog::getSaveFileName(&w_, TR::TRExportLibraryAsText_ell(), start,
                                                      QStringLiteral("Tab-separated text (*.tsv)"));
    if (!path.isEmpty()) exportTo(path);
}

void FormLibraryFiles::importLibrary() {
    const QString warning =
        TR::TRWarning_ThisWillReplaceYourCurrentLibrary_UseItOnlyToImportATabDelimitedTextFile() +
        QStringLiteral("\n\n") + TR::TRAreYouSureYouWantToContinue_();
    if (alert().dialog(warning, 0, QString(), QString(), false) != 2) return;  // not OK
    const QString path =
        QFileDialog::getOpenFileName(&w_, QStringLiteral("Open a “Kelvara Library Export” file"));
    if (!path.isEmpty()) importFrom(path);
}
