// Documents opened with the program: by kind a MIDI preset goes to the mapping, an events
// list is loaded after the administration check, an M3U list does nothing, a track of the
// library becomes the next row (a stopped playlist starts), and a folder goes to the
// dropped-file import. Documents that arrive while the program starts up wait for it;
// those that arrive while it quits are dropped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ScriptingDoubles.h"
#include "app/OpenedDocuments.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"

namespace {

struct DocumentsFixture : ::testing::Test {
    UiServicesDouble ui;
    ScriptingLibrary library;
    ScriptedWindow window;
    OpenedDocuments documents;
    QTemporaryDir folder;

    DocumentsFixture() { ui.adminMode = true; }
    ~DocumentsFixture() override {
        encodedecode::setStartingup(false);
        encodedecode::setQuitnow(false);
    }
    QString file(const QString& name) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("x");
        return path;
    }
};

TEST_F(DocumentsFixture, EachKindOfDocumentGoesWhereItBelongs) {
    documents.Event_OpenDocument(file(QStringLiteral("Studio.RIZU")));
    EXPECT_EQ(window.calls, QStringList{"midiPreset(Studio.RIZU)"});

    const QString events = file(QStringLiteral("Week.evn"));
    documents.Event_OpenDocument(events);
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("eventsLoad(%1,0)").arg(events)));

    window.calls.clear();
    documents.Event_OpenDocument(file(QStringLiteral("Other.m3u")));
    EXPECT_TRUE(window.calls.isEmpty());

    documents.Event_OpenDocument(folder.path());
    EXPECT_EQ(window.calls, QStringList{"dropImport(" + QFileInfo(folder.path()).fileName() + ")"});
}

TEST_F(DocumentsFixture, ALockedAdministrationModeLeavesTheEventListAlone) {
    ui.adminMode = false;
    documents.Event_OpenDocument(file(QStringLiteral("Week.evn")));
    EXPECT_TRUE(ui.calls.filter(QStringLiteral("eventsLoad")).isEmpty());
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("isAdminModeElseShowLogin")));
}

TEST_F(DocumentsFixture, ATrackOfTheLibraryBecomesTheNextRowAndStartsAStoppedPlaylist) {
    const QString track = file(QStringLiteral("Moonlight.mp3"));
    library.db->filepath(3, 0, encodedecode::ClassicPath(QFileInfo(track)));
    documents.Event_OpenDocument(track);
    ASSERT_EQ(window.list.listCount, 1);
    EXPECT_EQ(window.list.recordAt(1), 3);
    EXPECT_EQ(window.calls, QStringList{"segue"});

    // While the playlist plays, the track only goes in.
    window.calls.clear();
    documents.Event_OpenDocument(track);
    EXPECT_EQ(window.list.listCount, 2);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(DocumentsFixture, DocumentsWaitForTheStartAndAreDroppedAtTheQuit) {
    encodedecode::setStartingup(true);
    documents.Event_OpenDocument(file(QStringLiteral("Studio.rizu")));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(documents.waiting().size(), 1);
    encodedecode::setStartingup(false);
    runEventsUntil([&] { return !window.calls.isEmpty(); }, 3000);
    EXPECT_EQ(window.calls, QStringList{"midiPreset(Studio.rizu)"});

    window.calls.clear();
    encodedecode::setQuitnow(true);
    documents.Event_OpenDocument(file(QStringLiteral("Late.rizu")));
    EXPECT_TRUE(documents.waiting().isEmpty());
    EXPECT_TRUE(window.calls.isEmpty());
}

}  // namespace
