#include "mainwindow/logwindow/FormLibraryFiles.h"

#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "platform/files/FileWriting.h"

namespace {

encodedecode::AlertService& alert() { return Seam<encodedecode::AlertService>::get(); }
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
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(&w_, QStringLiteral("FileExportLibrary"), [this] {
        catchAll("zuDb.dbExport", [&] { exportLibrary(); });
        return true;
    });
    commands.addWindowHandler(&w_, QStringLiteral("FileImportLibrary"), [this] {
        catchAll("zuDb.dbImport", [&] { importLibrary(); });
        return true;
    });
}

bool FormLibraryFiles::exportTo(const QString& path) {
    if (!zuDbMod::hasZuData()) return false;
    QHash<QString, zuDb::Index> hotkeys;
    for (const auto& [key, record] : w_.hotkeys()) hotkeys.insert(key, record);
    encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
    wait.showme(false);
    const QByteArray text = zuDbMod::zuData().dbExportText(hotkeys);
    wait.hideme();
    const platform::WriteResult written = platform::writeFileAtomically(path, text);
    if (!written.ok()) {
        alert().dialog(TR::TRThereWasAnErrorCreatingTheExportFile_() + QStringLiteral("\n\n") +
                       written.message);
        return false;
    }
    return true;
}

bool FormLibraryFiles::importFrom(const QString& path) {
    if (!zuDbMod::hasZuData()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        alert().dialog(QStringLiteral(
            "There was an error opening the file. It may be open in another application or "
            "you may not have the proper ownership and permissions."));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QHash<QString, zuDb::Index> hotkeys;
    encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
    wait.showme(false);
    const zuDb::ImportResult result = zuDbMod::zuData().dbImportText(bytes, hotkeys);
    wait.hideme();
    if (!result.ok) {
        alert().dialog(result.message);
        return false;
    }
    w_.clearHotkeys();
    for (auto it = hotkeys.constBegin(); it != hotkeys.constEnd(); ++it)
        w_.addHotkey(it.key(), it.value());
    for (const QString& line : result.shortRows)
        report1::instance().logline(line, false, false, false);
    if (ZuButtonMod::ZuButton* requests = w_.Requests2()) requests->setValue(false);
    w_.displaysongs(false);
    zuDbMod::zuData().shoeboxRefresh();
    zuDbMod::zuData().updateCatLists();
    w_.clearplaylist(true, false);
    w_.clearRequestList(true, true);
    return true;
}

void FormLibraryFiles::exportLibrary() {
    if (!adminGate()) return;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                          QStringLiteral("/Kelvara Library Export.tsv");
    const QString path = QFileDialog::getSaveFileName(&w_, TR::TRExportLibraryAsText_ell(), start,
                                                      QStringLiteral("Tab-separated text (*.tsv)"));
    if (!path.isEmpty()) exportTo(path);
}

void FormLibraryFiles::importLibrary() {
    if (!adminGate()) return;
    const QString warning =
        TR::TRWarning_ThisWillReplaceYourCurrentLibrary_UseItOnlyToImportATabDelimitedTextFile() +
        QStringLiteral("\n\n") + TR::TRAreYouSureYouWantToContinue_();
    if (alert().dialog(warning, 0, QString(), QString(), false) != 2) return;  // not OK
    const QString path =
        QFileDialog::getOpenFileName(&w_, QStringLiteral("Open a “Kelvara Library Export” file"));
    if (!path.isEmpty()) importFrom(path);
}
