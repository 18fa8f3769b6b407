// File > Import Library as Text... in the program as main() builds it, on a fresh machine that
// restores a station's library from the station's own export: the categories the imported
// tracks carry are the new library's categories, listed by the category editor and the
// category browser, and a rotation by a category's name picks its track.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "StationProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/CatBrowserControl.h"
#include "categories/cat1.h"
#include "controls/ZuButton.h"
#include "controls/ZuListBox.h"
#include "core/SettingsIds.h"
#include "mainwindow/logwindow/FormLibraryFiles.h"
#include "network/WebCommandToken.h"
#include "network/network1.h"
#include "support/AnsweringAlert.h"
#include "support/FileDialogAnswer.h"
#include "support/TestKeyring.h"
#include "support/WebCommandAnswer.h"
#include "support/WindowInFront.h"

namespace {

// The folder removed once the test is done with it, whichever program made it.
struct RemovedAtEnd {
    QString path;
    ~RemovedAtEnd() {
        if (!path.isEmpty()) QDir(path).removeRecursively();
    }
};

// Whether the export or import that `start` began ended and wrote or stored the library.
template <typename Start>
bool ranToItsEnd(form1& window, Start start) {
    FormLibraryFiles& files = FormLibraryFiles::attach(window);
    bool ended = false, ok = false;
    const QMetaObject::Connection c =
        QObject::connect(&files, &FormLibraryFiles::finished, [&](bool done) {
            ended = true;
            ok = done;
        });
    const bool done = start(files) && waitUntil([&] { return ended; }, 30000) && ok;
    QObject::disconnect(c);
    return done;
}

// The import as the operator runs it: the menu item, OK to the warning (the alert answers
// every question with OK), and the file chosen in the open dialog.
bool importedThroughTheMenu(form1& window, const QString& path) {
    return ranToItsEnd(window, [&](FormLibraryFiles&) {
        FileDialogAnswer answer(path);
        EXPECT_TRUE(enableMenuItemsInFront(&window));
        QAction* item = Menu::instance().item(QStringLiteral("FileImportLibrary"));
        if (!item || !item->isEnabled()) return false;
        item->trigger();
        return answer.asked;
    });
}

// The names the category editor lists, read from the editor opened from the File menu.
QStringList editorNames(form1& window) {
    QStringList names;
    QTimer::singleShot(0, [&] {
        if (!waitUntil([] { return qobject_cast<cat1*>(QApplication::activeModalWidget()); },
                       10000))
            return;
        cat1& editor = *qobject_cast<cat1*>(QApplication::activeModalWidget());
        QTreeWidget* list = editor.catsel();
        for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
        editor.cancel()->click();
    });
    Menu::instance().commands().dispatchTo(&window, QStringLiteral("FileEditCategories"));
    return names;
}

QStringList browserNames(form1& window) {
    QStringList names;
    ZuListBox* list = window.CatBrowser->catList();
    for (int r = 2; r < list->RowCount(); ++r) names << list->Cell(r, 0);
    return names;
}

std::int64_t recordTitled(const QString& title) {
    zuDb& db = zuDbMod::zuData();
    for (std::int64_t r = 1; r <= db.trackCount(); ++r)
        if (db.title(r, 0) == title) return r;
    return 0;
}

TEST(LibraryImportProgram, TheImportedTracksCategoriesAreTheNewLibrarysCategories) {
    // Before any program: the web command server's token is kept in the session's keyring.
    const PrivateKeyring keyring;
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    const QString exportFile = kept.filePath(QStringLiteral("Kelvara Library Export.tsv"));
    RemovedAtEnd media;

    {
        // The station: two MP3 tracks imported, in categories of its own, one of them also in
        // "reggae", which the new machine's list holds written in another letter case.
        StationProgram station(2, 30);
        ASSERT_TRUE(station.ready(2));
        // The tracks' files stay where the export names them for the machine that imports it.
        station.media.setAutoRemove(false);
        media.path = station.media.path();
        zuDb& db = zuDbMod::zuData();
        const struct {
            std::int64_t record;
            const char* categories;
        } tracks[] = {{station.tracks[0], "Ska"}, {station.tracks[1], "Dub Plates/reggae"}};
        for (const auto& t : tracks) {
            db.categories(t.record, 0, QString::fromLatin1(t.categories));
            db.addCategory(QString::fromLatin1(t.categories));
        }
        ASSERT_TRUE(ranToItsEnd(
            *station.w, [&](FormLibraryFiles& files) { return files.exportTo(exportFile); }));
    }

    // The fresh machine: its library new, with one category of its own made before the import.
    const quint16 port = freeLoopbackPort();
    StationProgram fresh(0, 30, {{SettingsIds::WebCommandsPort, QString::number(port)}});
    ASSERT_NE(fresh.w, nullptr);
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Reggae"));
    ASSERT_EQ(db.shoeboxGetCategoryRecord(QStringLiteral("Ska")), 0);
    const std::int64_t countBefore = db.catListCount();
    fresh.w->adminmode = true;
    // The category browser stands open through the import.
    emit fresh.w->browseCategories()->MouseUp();
    ASSERT_NE(fresh.w->CatBrowser, nullptr);
    AnsweringAlert alert(2);
    const ScopedSeam<encodedecode::AlertService> alerts(&alert);
    ASSERT_TRUE(importedThroughTheMenu(*fresh.w, exportFile))
        << alert.shown.join(u'|').toStdString();
    const std::int64_t ska = recordTitled(QStringLiteral("Track 01"));
    const std::int64_t dub = recordTitled(QStringLiteral("Track 02"));
    ASSERT_GT(ska, 0);
    ASSERT_GT(dub, 0);
    EXPECT_EQ(db.categories(dub, 0), QStringLiteral("Dub Plates/reggae"));

    // Each name once: a name the list holds already in another letter case is not added.
    EXPECT_EQ(db.catListCount(), countBefore + 2);
    const QStringList inEditor = editorNames(*fresh.w);
    EXPECT_TRUE(inEditor.contains(QStringLiteral("Ska"))) << inEditor.join(u'|').toStdString();
    EXPECT_TRUE(inEditor.contains(QStringLiteral("Dub Plates")))
        << inEditor.join(u'|').toStdString();
    EXPECT_EQ(inEditor.filter(QStringLiteral("reggae"), Qt::CaseInsensitive).size(), 1)
        << inEditor.join(u'|').toStdString();
    const QStringList inBrowser = browserNames(*fresh.w);
    EXPECT_TRUE(inBrowser.contains(QStringLiteral("Ska"))) << inBrowser.join(u'|').toStdString();
    EXPECT_TRUE(inBrowser.contains(QStringLiteral("Dub Plates")))
        << inBrowser.join(u'|').toStdString();

    // A remote Insert Category of the imported category puts its track next.
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    network::network1& net = network::network1::instance();
    net.EnableWebCommands->setChecked(true);
    ASSERT_TRUE(waitUntil([&] { return net.listensWithToken(); }, 30000));
    const QByteArray token = network::webCommandToken().value_or(QByteArray());
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(webCommand(port, "/insertcategory/Ska", token).body, "Insert Category complete");
    EXPECT_EQ(fresh.playlist().CuedRecord(1), ska);
    EXPECT_EQ(webCommand(port, "/insertcategory/Dub%20Plates", token).status, 200);
    EXPECT_EQ(fresh.playlist().CuedRecord(1), dub);
}

}  // namespace
