/*
 * Shows the rename window and runs the renamer over the main window's left list. instance makes or
 * finds the window, dialog blocks in its event loop, and the Rename button leads to startRename,
 * which wires the progress sheet and the current settings into RunHooks, calls renameRows and
 * passes its messages to the report window. The name format lives in useFilenameFormat and is read
 * afresh for the label and for each run. Button actions run inside catchAll.
 */
#include "tools/libtools/FileRenamer.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "platform/system/HeldKeys.h"
#include "tools/LibraryToolsHost.h"
#include "tools/WindowEffects.h"
#include "tools/libtools/FileRenameRun.h"
#include "tools/useFilenameFormat.h"
#include "tools/waitSheet.h"

namespace {

// The pointer clears itself when the window is deleted, which is how exists and instance learn
// that it has closed.
QPointer<FileRenamer>& one() {
    static QPointer<FileRenamer> window;
    return window;
}

LibraryToolsHost& host() { return Seam<LibraryToolsHost>::get(); }

}  // namespace

// The reference is good only until the window closes; callers should ask again rather than keep
// it.
FileRenamer& FileRenamer::instance() {
    if (!one()) one() = new FileRenamer(host().window());
    return *one();
}

bool FileRenamer::exists() { return !one().isNull(); }

FileRenamer::FileRenamer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      info_(
          new QLabel(TR::TRWARNING_ThisCommandWillRenameEveryFileImportedIntoTheLibrary_(), this)),
      rename_(new QPushButton(TR::TRRename(), this)),
      cancel_(new QPushButton(TR::TRCancel(), this)),
      format_(new QLabel(QStringLiteral("Use format: Title only"), this)),
      setFormat_(new QPushButton(QStringLiteral("Change Format..."), this)) {
    setObjectName(QStringLiteral("FileRenamer"));
    // close() therefore destroys the window, and the next instance() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("File Renamer"));
    setFixedSize(448, 170);
    setModal(true);
    info_->setObjectName(QStringLiteral("info"));
    info_->setWordWrap(true);
    info_->setGeometry(20, 14, 408, 58);
    format_->setObjectName(QStringLiteral("format"));
    QFont bold = format_->font();
    bold.setBold(true);
    format_->setFont(bold);
    format_->setGeometry(20, 84, 408, 20);
    rename_->setObjectName(QStringLiteral("rename"));
    rename_->setGeometry(348, 130, 80, 20);
    // Push buttons in a dialog are auto-default, so with the focus here Return would start a
    // rename; switched off, Return stays with Cancel.
    rename_->setAutoDefault(false);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(256, 130, 80, 20);
    cancel_->setDefault(true);
    setFormat_->setObjectName(QStringLiteral("setFormat"));
    setFormat_->setGeometry(20, 130, 148, 20);
    setFormat_->setAutoDefault(false);
    connect(rename_, &QPushButton::clicked, this,
            [this] { catchAll("FileRenamer.rename.Action", [this] { startRename(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("FileRenamer.cancel.Action", [this] { close(); }); });
    connect(setFormat_, &QPushButton::clicked, this, [this] {
        catchAll("FileRenamer.setFormat.Action", [this] {
            useFilenameFormat::instance().dialog(this);
            // The format may have been changed in the dialog that just returned, so the label is
            // read again.
            updateFormat();
        });
    });
}

void FileRenamer::dialog() {
    updateFormat();
    // With delete-on-close set the object may be gone when this returns, so nothing that touches a
    // member may follow.
    exec();
}

void FileRenamer::updateFormat() {
    format_->setText(filenameformat::formatLabel(useFilenameFormat::instance().nameFormatMode));
}

void FileRenamer::startRename() {
    waitSheet& sheet = waitSheet::instance();
    // Hides the sheet from its destructor, so the early return below and an exception in the run
    // are covered as well as the normal end.
    struct HideSheet {
        waitSheet& s;
        ~HideSheet() { s.hideme(); }
    };
    // Declared outside the guarded block because the last line needs it; it stays false when the
    // block ends early.
    bool cancelled = false;
    catchAll("FileRenamer.startRename", [&] {
        filerenamer::RunHooks hooks;
        hooks.format = useFilenameFormat::instance().nameFormatMode;
        hooks.optionKey = platform::HeldKeys::optionKey();
        // The hooks hold references to the sheet and live only for this run.
        hooks.cancelPressed = [&sheet] { return sheet.cancelPressed(); };
        hooks.progress = [&sheet](const QString& percent) {
            if (sheet.imptext()->text() != percent) sheet.imptext()->setText(percent);
            // Gives the playback loop a pass with each new percentage, since the run holds the
            // main thread.
            host().mainloop();
        };
        hooks.between = [] { QThread::yieldCurrentThread(); };
        // Cleared before the sheet appears, so a value left by an earlier run does not carry into
        // this one.
        sheet.cancel = false;
        sheet.ShowMeWithCancel();
        HideSheet hide{sheet};
        ZuListRows* rows = host().leftList();
        // Without a list or a library nothing is renamed, the sheet is hidden and the window
        // closes.
        if (!rows || !zuDbMod::hasZuData()) return;
        const filerenamer::RunResult result =
            filerenamer::renameRows(zuDbMod::zuData(), *rows, hooks);
        cancelled = result.cancelled;
        if (!result.messages.isEmpty()) {
            // The report window fades in, then takes the run's lines after what it holds.
            report1& report = report1::instance();
            encodedecode::fadeMe(&report, false);
            // Each message ends with a carriage return, the last included: "a" and "b" are sent as
            // "a\rb\r".
            report.displayline(result.messages.join(u'\r') + u'\r');
        }
    });
    // Only a cancelled run leaves the window open for another try; a run stopped by a failed
    // rename closes it too.
    if (!cancelled) close();
}
