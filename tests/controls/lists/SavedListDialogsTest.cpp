// The saved lists of the data folder as the list save dialog and the list chooser show them,
// the save dialog's name rules and save decision, and the chooser's remembered rows, button
// rules, type-ahead and event text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <utility>

#include "controls/lists/ListDialogMessages.h"
#include "controls/lists/SavedListFolder.h"
#include "controls/lists/listsSave.h"
#include "controls/lists/listsSelect.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"
#include "support/WaitUntil.h"

namespace {

using savedlists::Dialog;

// Answers in place of the message windows, which would otherwise wait for a user. Each entry
// begins with the kind of message, so a test can check kind, text and order in one comparison.
// Both questions are refused until a test sets their flag.
struct MessagesDouble : savedlists::ListDialogMessages {
    QStringList shown;
    bool replace = false, remove = false;
    void note(QWidget*, const QString& m) override { shown << "note " + m; }
    void stop(QWidget*, const QString& m) override { shown << "stop " + m; }
    bool askReplace(QWidget*, const QString& name) override {
        shown << "replace " + name;
        return replace;
    }
    bool askDelete(QWidget*, const QString& m) override {
        shown << "delete " + m;
        return remove;
    }
};

// Gives each test its own empty data folder and recorded messages.
class SavedLists : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs against a folder that could
        // not be made.
        ASSERT_TRUE(data.isValid());
        encodedecode::setLibpath(data.path());
        encodedecode::setLogsFolder(data.filePath("Logs"));
        savedlists::ListDialogMessages::setForTesting(&messages);
    }
    void TearDown() override {
        // The dialogs reach the double through a global pointer, which has to be cleared before
        // the member it points to is destroyed.
        savedlists::ListDialogMessages::setForTesting(nullptr);
        encodedecode::setLogsFolder(QString());
        encodedecode::setLibpath(QString());
    }
    // Makes an empty file and the folders above it, so "Playlists/Shows/inner" also puts a folder
    // named Shows into the playlists. The file is closed when the QFile goes out of scope.
    QString make(const QString& name) {
        const QString path = data.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Keeps the order of the rows, so comparing the result checks the sorting too.
    static QStringList shown(const savedlists::Listing& listing) {
        QStringList names;
        for (const auto& row : listing.rows) names << row.shown;
        return names;
    }
    // Sends the key press straight to the widget, so it needs no focus, and returns once it is
    // handled. That is why the event can live on the stack.
    static void key(QWidget* to, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &press);
    }

    QTemporaryDir data;
    MessagesDouble messages;
};

// Media files go by their extension in either case, as Song.AIFF does, and even with text after
// it, as "Notes.mp3 backup" does. A plain .txt and a folder stay. For events the .evn ending is
// taken off, also when doubled: "Show.evn.evn" is listed as "Show", and "Other" is listed without
// having one.
TEST_F(SavedLists, EachKindListsItsFolderWithoutMediaAndHiddenEntries) {
    for (const char* name :
         {"Playlists/Morning", "Playlists/Notes.mp3 backup", "Playlists/Song.AIFF",
          "Playlists/Notes.txt", "Playlists/.hidden", "Playlists/Icon\r", "Playlists/Shows/inner",
          "Events/Rock Hour.evn", "Events/Show.evn.evn", "Events/Other", "Logs/Log 2026-01-02",
          "Logs/Notes", "Logs/Archived Logs/Log 2025-12-31"})
        make(QString::fromUtf8(name));
    EXPECT_EQ(shown(savedlists::displayFiles("playlists", Dialog::Save)),
              QStringList({"Morning", "Notes.txt", "Shows"}));
    // Schedules have no folder of their own here: they list the Playlists folder.
    EXPECT_EQ(shown(savedlists::displayFiles("schedules", Dialog::Chooser)),
              QStringList({"Morning", "Notes.txt", "Shows"}));
    EXPECT_EQ(shown(savedlists::displayFiles("events", Dialog::Chooser)),
              QStringList({"Other", "Rock Hour", "Show"}));
    // Logs come from the Logs folder and its Archived Logs folder together, and "Notes" is left
    // out. Sorting them here keeps the check independent of the order in which the two folders are
    // read.
    QStringList logs = shown(savedlists::displayFiles("logs", Dialog::Chooser));
    logs.sort();
    EXPECT_EQ(logs, QStringList({"Log 2025-12-31", "Log 2026-01-02"}));
    // Logs can be chosen but not saved as a list, so the save dialog's listing answers with an
    // error.
    EXPECT_EQ(savedlists::displayFiles("logs", Dialog::Save).error,
              "Could not display files. (Wrong folder type requested)");
}

// In the data folder itself only names ending in .evn count as events, so "Kelvara Library" is not
// listed.
TEST_F(SavedLists, WithoutAnEventsFolderTheDataFoldersEventsListsStandIn) {
    make("Night.evn");
    make("Kelvara Library");
    EXPECT_EQ(shown(savedlists::displayFiles("events", Dialog::Chooser)), QStringList{"Night"});
    EXPECT_EQ(savedlists::displayFiles("playlists", Dialog::Chooser).error,
              "There was an error finding the Playlists folder.");
    // A folder that was never made: the error then names the library path instead of the missing
    // Playlists folder.
    encodedecode::setLibpath(data.filePath("gone"));
    EXPECT_EQ(savedlists::displayFiles("playlists", Dialog::Chooser).error,
              "There was an error displaying files. (The library path is not valid.)");
}

TEST_F(SavedLists, DeletingAsksNamingTheFilesThenRemovesThem) {
    const QString one = make("Playlists/Morning"), two = make("Playlists/Noon");
    make("Playlists/Evening");
    EXPECT_EQ(savedlists::deleteQuestion({one}), "Are you sure you want to delete “Morning”?");
    // A colon in a file name stands for a slash in the listed name. The question is built from the
    // path alone; this file does not exist.
    EXPECT_EQ(savedlists::deleteQuestion({data.filePath("Playlists/Rock:Pop")}),
              "Are you sure you want to delete “Rock/Pop”?")
        << "the name as listed";
    // The entries are counted as given, so the same path passed twice counts twice.
    EXPECT_EQ(savedlists::deleteQuestion({one, two, one}),
              "Are you sure you want to delete 3 files?");

    savedlists::listsSave window(nullptr);
    window.folderType = "playlists";
    window.displayFiles();
    // The rows are sorted by name, Evening, Morning, Noon, which the row numbers below rely on.
    ASSERT_EQ(window.files()->count(), 3);
    window.delete_Action();  // nothing selected: no question
    EXPECT_TRUE(messages.shown.isEmpty());
    window.files()->item(1)->setSelected(true);  // Morning
    window.files()->item(2)->setSelected(true);  // Noon
    window.delete_Action();                      // refused
    EXPECT_EQ(window.files()->count(), 3);
    messages.remove = true;
    // The refusal left both rows selected, so this call asks about the same two files and now
    // removes them. The dialog's own list has to shrink along with the folder.
    window.delete_Action();
    EXPECT_EQ(window.files()->count(), 1);
    EXPECT_FALSE(QFileInfo::exists(one));
    EXPECT_FALSE(QFileInfo::exists(two));
}

TEST_F(SavedLists, TheSaveDialogsNameRulesAndSaveDecision) {
    make("Playlists/Rock:Pop");
    savedlists::listsSave window(nullptr);
    window.folderType = "playlists";
    window.displayFiles();
    QLineEdit* name = window.listname();
    name->setText("ab");
    name->setCursorPosition(1);
    // The colon typed at position 1 turns into a hyphen. The cursor has to stand right behind it,
    // at 2, and not jump to the end at 3 as it would after a plain setText.
    name->insert(":");
    EXPECT_EQ(name->text(), "a-b");
    EXPECT_EQ(name->cursorPosition(), 2);
    name->setText(QString(300, u'x'));
    EXPECT_EQ(name->text().size(), 250);
    name->clear();
    EXPECT_FALSE(window.save()->isEnabled());
    // Return reaches the save step although the button is disabled, so the empty name has to be
    // caught there as well.
    key(name, Qt::Key_Return);
    EXPECT_EQ(messages.shown, QStringList{"note Please enter a filename."});

    // The replace question names the list as the lists show it.
    name->setText("Rock/Pop");
    window.save_click();  // replace refused: still open, nothing chosen
    EXPECT_EQ(messages.shown.last(), "replace Rock/Pop");
    EXPECT_TRUE(window.saveFile.isEmpty());
    messages.replace = true;
    // The chosen path is set only once the question is answered with yes, and it holds the colon
    // of the file name, not the slash that was typed.
    window.save_click();
    EXPECT_EQ(window.saveFile, data.filePath("Playlists/Rock:Pop"));

    // A hidden name, and a second spelling of a saved list, are refused before any question.
    const std::pair<const char*, const char*> refused[] = {
        {".morning", "cannot start with a period"},
        {" .morning", "cannot start with a period"},
        {"ROCK/pop", "\u201CRock/Pop\u201D already exists with other capital letters"},
    };
    // The replace answer is still yes, so a question asked by mistake would fill in saveFile and
    // add a message. The path of the save above is cleared for the same check. " .morning" shows
    // that leading spaces do not hide the period, and "ROCK/pop" is compared with the saved
    // "Rock/Pop" regardless of case.
    for (const auto& [typed, alert] : refused) {
        messages.shown.clear();
        window.saveFile.clear();
        name->setText(QString::fromUtf8(typed));
        window.save_click();
        ASSERT_EQ(messages.shown.size(), 1) << typed;
        EXPECT_TRUE(messages.shown[0].startsWith("stop ")) << typed;
        EXPECT_TRUE(messages.shown[0].contains(QString::fromUtf8(alert))) << typed;
        EXPECT_TRUE(window.saveFile.isEmpty()) << typed;
    }

    struct Case {
        const char* kind;
        const char* expected;
    };
    // No Events folder exists in this test, so the target does not depend on the folder being
    // there.
    for (const Case& c :
         {Case{"playlists", "Playlists/Rock:Pop"}, Case{"events", "Events/Rock:Pop"},
          Case{"schedules", "Playlists/Rock:Pop"}})
        EXPECT_EQ(savedlists::saveTarget(c.kind, "Rock/Pop"), data.filePath(c.expected)) << c.kind;
}

// Both dialogs show their names 14 points in, in rows of 20.
TEST_F(SavedLists, TheNamesStandIndentedInRowsOf20) {
    make("Playlists/Alpha");
    make("Playlists/Bravo");
    savedlists::listsSave window(nullptr);
    window.folderType = "playlists";
    window.displayFiles();
    // The rows have no reliable geometry before the window is laid out, hence the show and the
    // wait for a valid rectangle.
    window.show();
    QListWidget* files = window.files();
    ASSERT_TRUE(waitUntil([&] { return files->visualItemRect(files->item(0)).isValid(); }));
    const QRect first = files->visualItemRect(files->item(0));
    EXPECT_EQ(first.height(), 20);
    // The text's first pixel off the row's colour stands 14 in from the row's left edge.
    const QImage rows = files->viewport()->grab().toImage();
    const QColor base = files->palette().color(QPalette::Base);
    // Starts at the right edge and moves left with each differing pixel, so later lines search
    // only the part still left of the best one. If no text is painted it stays at the right edge
    // and the upper bound below fails.
    int left = first.right();
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x < left; ++x)
            if (rows.pixelColor(x, y) != base) left = x;
    EXPECT_GE(left - first.left(), 14);
    // A letter may begin a little right of where its text starts, so a range is checked instead of
    // exactly 14.
    EXPECT_LT(left - first.left(), 24);
    window.hide();

    int chooserRow = 0;
    // The hook runs while the dialog is open and has to close it, or the call to dialog below
    // would not return. The row is measured inside it, while the chooser is laid out.
    savedlists::listsSelect::setWhenShownForTesting([&](savedlists::listsSelect& w) {
        chooserRow = w.files()->visualItemRect(w.files()->item(1)).height();
        w.buttonCancel()->click();
    });
    savedlists::listsSelect::dialog(nullptr, "playlists", "");
    // The hook is global and refers to a local variable of this test, so it must not stay
    // installed.
    savedlists::listsSelect::setWhenShownForTesting({});
    EXPECT_EQ(chooserRow, 20);
}

TEST_F(SavedLists, TheSaveDialogReturnsNothingWhenCancelled) {
    // A name typed before cancelling must not come back as a chosen path.
    savedlists::listsSave::setWhenShownForTesting([](savedlists::listsSave& w) {
        w.listname()->setText("Typed");
        w.cancel()->click();
    });
    EXPECT_TRUE(savedlists::listsSave::dialog(nullptr, "events", "My Playlist Events").isEmpty());
    savedlists::listsSave::setWhenShownForTesting(
        [](savedlists::listsSave& w) { w.save()->click(); });
    // Saving without typing takes the proposed name, which also shows that "Typed" from the
    // cancelled dialog was not kept.
    EXPECT_EQ(savedlists::listsSave::dialog(nullptr, "events", "My Playlist Events"),
              data.filePath("Events/My Playlist Events"));
    savedlists::listsSave::setWhenShownForTesting({});
}

TEST_F(SavedLists, TheChooserRemembersTheRowAndComposesThePlaylistEvent) {
    for (const char* name : {"Playlists/Alpha", "Playlists/Bravo", "Playlists/Charlie"})
        make(QString::fromUtf8(name));
    // The chooser is a single shared object. Its event text, row and button text outlast each
    // dialog call, which is what the checks between the calls read.
    auto& chooser = savedlists::listsSelect::instance();
    savedlists::listsSelect::setWhenShownForTesting([](savedlists::listsSelect& w) {
        EXPECT_TRUE(w.buttonOK()->isEnabled());  // the first row, selected
        EXPECT_EQ(w.files()->currentRow(), 0);
        // The first row is already selected. It has to be replaced, not added to, because OK is
        // disabled with two rows selected.
        w.files()->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        w.randomizeIt()->setChecked(true);
        w.buttonOK()->click();
    });
    EXPECT_EQ(savedlists::listsSelect::dialog(nullptr, "playlists", "Continue"),
              data.filePath("Playlists/Charlie"));
    EXPECT_EQ(chooser.myevent, "Randomized Playlist: Charlie");
    EXPECT_EQ(chooser.buttonOK()->text(), "Continue");

    // Two rows remain, so the remembered row 2 lies beyond the last index, 1.
    QFile::remove(data.filePath("Playlists/Charlie"));
    savedlists::listsSelect::setWhenShownForTesting([](savedlists::listsSelect& w) {
        EXPECT_EQ(w.files()->currentRow(), 1);  // the remembered row is gone: the last
        w.files()->selectAll();
        EXPECT_FALSE(w.buttonOK()->isEnabled());  // two rows
        // Deleting works on several rows, while OK needs a single one.
        EXPECT_TRUE(w.deleteButton()->isEnabled());
        w.buttonCancel()->click();
    });
    EXPECT_TRUE(savedlists::listsSelect::dialog(nullptr, "playlists", "").isEmpty());
    // An empty button text leaves the one from the call before in place.
    EXPECT_EQ(chooser.buttonOK()->text(), "Continue");
    savedlists::listsSelect::setWhenShownForTesting({});
}

TEST_F(SavedLists, TypeAheadFindsTheRowAtOrAfterWhatWasTyped) {
    for (const char* name : {"Playlists/Alpha", "Playlists/Bravo", "Playlists/Charlie"})
        make(QString::fromUtf8(name));
    // The clock is not handed to the window. Declared first, it is in place before the window is
    // built and until after it is gone.
    platform::ManualTickClock clock;
    savedlists::listsSave window(nullptr);
    window.folderType = "playlists";
    window.displayFiles();
    struct Case {
        const char* typed;
        const char* selected;
    };
    // "bz" sorts after Bravo, so the next row, Charlie, is taken. "z" lies beyond all names and
    // takes the last row. "B" finds the same row as "b".
    for (const Case& c : {Case{"b", "Bravo"}, Case{"ch", "Charlie"}, Case{"bz", "Charlie"},
                          Case{"z", "Charlie"}, Case{"B", "Bravo"}}) {
        // Without the pause the letters would be added to those of the case before: "b" followed
        // by "ch" would look for "bch".
        clock.advance(120);  // a pause: a new search
        // The clock stands still between the letters, so "c" and "h" form one search. The key code
        // is 0, so the text of the event alone decides.
        for (const char* k = c.typed; *k; ++k) key(window.files(), 0, QString(QChar(*k)));
        // Without a selected row item() would return null, and the next line would read through
        // it.
        ASSERT_GE(window.selectionIndex(), 0) << c.typed;
        EXPECT_EQ(window.files()->item(window.selectionIndex())->text(), c.selected) << c.typed;
    }
}

}  // namespace
