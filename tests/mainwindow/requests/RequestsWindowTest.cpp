// Insert and the removal from the requests list on the real main window and library: the
// library pane's selection goes into the playlist pane's list above the cued row and leaves
// the requests list with its note and colour kept; Remove from Requests drops both; the note
// command opens the dialog modally for the selected track and keeps what was typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/requests/NoteRequestDialog.h"

namespace {

std::vector<std::int64_t> rowsOf(ZuList& list) {
    std::vector<std::int64_t> out;
    for (int row = 1; row <= list.listCount; ++row) out.push_back(list.recordAt(row));
    return out;
}

TEST(RequestsWindow, InsertedRequestsLeaveTheListAndKeepTheirNotes) {
    auto db = std::make_unique<TestDb>();
    const auto a = db->add({.title = "A"});
    const auto b = db->add({.title = "B"});
    const auto c = db->add({.title = "C", .path = "https://stream.example/c"});
    TestDb& library = *db;
    zuDbMod::setZuData(std::move(db));
    {
        form1 window;
        ZuList& left = *window.cLibrary()->list();
        ZuList& queue = *window.cPlaylist()->list();
        queue.isPlaylist = true;
        queue.addRow(c, false);
        queue.addRow(b, false);
        queue.cueOffset = 1;  // c plays, b is cued
        for (auto r : {a, b, c}) left.addRow(r, false);
        left.setSelected(1, true);
        left.setSelected(2, true);

        for (auto r : {a, b}) {
            window.addRequest(r);
            library.requestHilite(r, 0, true);
        }
        window.requestNotes.insert(a, QStringLiteral("For Anna"));
        window.currentSelectedRecord = a;

        window.insert_click(false);
        EXPECT_EQ(rowsOf(queue), (std::vector<std::int64_t>{c, a, b, b}));
        EXPECT_TRUE(window.requests().empty());
        EXPECT_EQ(window.requestNotes.value(a), QStringLiteral("For Anna"));
        EXPECT_TRUE(library.requestHilite(a, 0));
        EXPECT_FALSE(window.noAddNow);

        // Remove from Requests: list, note and colour go.
        window.addRequest(a);
        window.note_Click(true, true);
        EXPECT_TRUE(window.requests().empty());
        EXPECT_FALSE(window.requestNotes.contains(a));
        EXPECT_FALSE(library.requestHilite(a, 0));
        EXPECT_FALSE(library.requestHilite(b, 0));
    }
    zuDbMod::setZuData(nullptr);
}

TEST(RequestsWindow, NoteButtonNotesTheSelectedTrackThroughTheDialog) {
    auto db = std::make_unique<TestDb>();
    const auto a = db->add({.title = "A & B", .artist = "C"});
    TestDb& library = *db;
    zuDbMod::setZuData(std::move(db));
    {
        form1 window;
        window.currentSelectedRecord = a;
        window.noteRequestTextSize = 20;
        QString shownLine;
        int shownSize = 0;
        bool secondRefused = false;
        // Answered from inside the dialog's modal wait; a second note command meanwhile
        // opens no second dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<NoteRequestDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownLine = dialog->StaticText1()->text();
            shownSize = dialog->note()->font().pointSize();
            window.note_Click(false, false);
            secondRefused = QApplication::activeModalWidget() == dialog;
            QTest::keyClicks(dialog->note(), QStringLiteral("For Anna"));
            QTest::keyClick(dialog->note(), Qt::Key_Return);
        });
        // Should the dialog never be answered, the test ends rather than waiting for ever.
        QTimer failSafe;
        failSafe.setSingleShot(true);
        QObject::connect(&failSafe, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        failSafe.start(20000);
        window.note_Click(false, false);

        EXPECT_EQ(shownLine, QStringLiteral("A & B / C"));
        EXPECT_EQ(shownSize, 20);
        EXPECT_TRUE(secondRefused);
        EXPECT_EQ(window.requests(), std::vector<std::int64_t>({a}));
        EXPECT_EQ(window.requestNotes.value(a), QStringLiteral("For Anna"));
        EXPECT_TRUE(library.requestHilite(a, 0));
    }
    zuDbMod::setZuData(nullptr);
}

}  // namespace
