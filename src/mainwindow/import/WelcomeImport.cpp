/*
 * Runs a music library import at the opening and posts the welcome notice when it has ended.
 * start() hands the import to the native library's load as its continuation or, when no load is
 * needed, runs it at once.
 */
#include "mainwindow/import/WelcomeImport.h"

#include <QPointer>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/Seam.h"

namespace welcomeimport {
namespace {

// form1.WelcomeImport: the import, then the welcome.
void importThenWelcome(form1& window) {
    catchAll("form1.WelcomeImport", [&] {
        if (!zuDbMod::hasZuData()) return;
        FormImport::attach(window).musicLibraryRun().importNewTracksAtOpening(
            [](const autoimport::MusicLibraryImportRun::Result& result) {
                // A failed import shows no welcome; one that merely added nothing still does.
                if (result.failed) return;
                Seam<encodedecode::AlertService>::get().noticeWithoutWaiting(
                    text(encodedecode::macOSVersion()));
            });
    });
}

}  // namespace

QString text(double systemVersion) {
    QString welcome = TR::TRWelcomeToKelvara_();
    if (systemVersion < 10.15)
        welcome.replace(QStringLiteral("Music.app"), QStringLiteral("iTunes"));
    return welcome;
}

void start(form1& window) {
    // The load ends later, when the window may be gone: the pointer then reads null and the import
    // is skipped.
    QPointer<form1> w(&window);
    const bool loading = FormImport::attach(window).loadStaleNativeLibrary([w] {
        if (w) importThenWelcome(*w);
    });
    if (!loading) importThenWelcome(window);
}

}  // namespace welcomeimport
