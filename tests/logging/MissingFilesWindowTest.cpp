// The missing-files window over a real library: the full scan's missing tracks are listed,
// Find relinks the picked file and the rest of its folder (exact names only), Remove and
// Remove All take tracks out at once and never touch a media file, and Save As writes the
// rows as text and tells a file it cannot write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <numeric>
#include <random>

#include "../library/ScanFixture.h"
#include "controls/SkinColor.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuListBox.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "logging/missing/MissingFiles.h"
#include "logging/missing/report2.h"
#include "support/DarkPalette.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

using missingfiles::report2;

namespace {

// A short silent WAV the media probe opens as sound.
void writeWav(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const QByteArray pcm(1600, '\0');
    const QByteArray wav = "RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                           u32(8000) + u32(16000) + u16(2) + u16(16) + "data" + u32(pcm.size()) +
                           pcm;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

class AnsweringAlert final : public encodedecode::AlertServiceDefaults {
  public:
    QStringList messages;
    QStringList questions;
    std::int64_t answer = 2;  // OK
    void dialog(const QString& message) override { messages << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        questions << message;
        return answer;
    }
};

class MissingFilesWindow : public ScanFixture {
  protected:
    void SetUp() override {
        ScanFixture::SetUp();
        encodedecode::setStartingup(false);
        previousLibpath = encodedecode::libpath();
        encodedecode::setLibpath(dir.path());
    }
    void TearDown() override {
        if (report2* open = report2::current()) {
            open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        report2::setFileChooserForTesting(nullptr);
        encodedecode::setLibpath(previousLibpath);
        ScanFixture::TearDown();
    }
    report2& show(const std::vector<zuDb::Index>& records) { return report2::showReport(records); }
    void pick(const QString& path) {
        report2::setFileChooserForTesting([path](QWidget*, const QString&) { return path; });
    }
    static QSet<zuDb::Index> asSet(const std::vector<zuDb::Index>& records) {
        return QSet<zuDb::Index>(records.begin(), records.end());
    }

    QString previousLibpath;
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
};

TEST_F(MissingFilesWindow, AScanOfFiveThousandListsTheDeletedAndMovedAndFindRelinksTheMoved) {
    std::vector<zuDb::Index> records;
    std::vector<QString> paths;
    for (int i = 0; i < 5000; ++i) {
        const QString name = QStringLiteral("Music/%1/track %2.wav").arg(i % 40).arg(i);
        paths.push_back(dir.path() + u'/' + name);
        if (i % 250 < 1)
            writeWav(paths.back());  // a few real sound files, among them the moved ones
        else
            touch(name);
        records.push_back(add(paths.back()));
    }
    std::mt19937 random(7);
    std::vector<int> order(5000);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<int> moved;
    for (int i = 0; i < 5000 && moved.size() < 20; ++i)
        if (order[i] % 250 < 1) moved.push_back(order[i]);
    std::vector<int> deleted;
    for (int i = 0; deleted.size() < 50; ++i)
        if (order[i] % 250 >= 1) deleted.push_back(order[i]);
    ASSERT_EQ(moved.size(), 20u);
    const QString elsewhere = dir.path() + QStringLiteral("/Elsewhere");
    QDir().mkpath(elsewhere);
    std::vector<zuDb::Index> expected;
    for (const int i : deleted) {
        ASSERT_TRUE(QFile::remove(paths[i]));
        expected.push_back(records[i]);
    }
    for (const int i : moved) {
        ASSERT_TRUE(QFile::rename(paths[i], elsewhere + u'/' + QFileInfo(paths[i]).fileName()));
        expected.push_back(records[i]);
    }

    db->refreshDatabase(nullptr);
    ASSERT_EQ(scanUi.reports.size(), 1u);
    report2& window = show(scanUi.reports[0]);
    EXPECT_EQ(asSet(window.rows()), asSet(expected));
    EXPECT_EQ(window.logbox()->rowCount(), 70);
    EXPECT_EQ(window.InfoText()->text(),
              QStringLiteral("There are 70 missing files in the library:"));

    // Relinking one moved track by its folder finds the other nineteen.
    const zuDb::Index first = records[moved[0]];
    for (int row = 0; row < window.logbox()->rowCount(); ++row)
        if (window.rows()[row] == first) window.logbox()->selectRow(row);
    pick(elsewhere + u'/' + QFileInfo(paths[moved[0]]).fileName());
    window.find();
    EXPECT_EQ(window.logbox()->rowCount(), 50);
    for (const int i : moved)
        EXPECT_EQ(encodedecode::ZuGetFolderItem(db->filepath(records[i], 0)).absoluteFilePath(),
                  elsewhere + u'/' + QFileInfo(paths[i]).fileName());
    EXPECT_EQ(alert.messages, QStringList{"19 additional missing files have been found."});
    EXPECT_TRUE(db->libraryChanged());
    // Nothing was taken out of the library, and every deleted track is still listed.
    EXPECT_EQ(asSet(window.rows()), asSet({expected.begin(), expected.begin() + 50}));
}

TEST_F(MissingFilesWindow, FindSearchesOnlyTheFolderAndOnlyUnderTheExactName) {
    const zuDb::Index a = add(dir.path() + "/Old/A.wav");
    const zuDb::Index b = add(dir.path() + "/Old/B.wav");
    const zuDb::Index c = add(dir.path() + "/Old/C.wav");
    const zuDb::Index d = add(dir.path() + "/Old/D.wav");
    writeWav(dir.path() + "/New/A.wav");
    writeWav(dir.path() + "/New/b.wav");      // another name on Linux
    writeWav(dir.path() + "/New/Sub/C.wav");  // a subfolder is not searched
    writeWav(dir.path() + "/New/D.wav");
    report2& window = show({a, b, c, d});
    pick(dir.path() + "/New/A.wav");
    window.find();
    EXPECT_EQ(window.rows(), (std::vector<zuDb::Index>{b, c}));
    EXPECT_EQ(alert.messages, QStringList{"1 additional missing files have been found."});
    EXPECT_EQ(db->filepath(d, 0), encodedecode::ClassicPath(QFileInfo(dir.path() + "/New/D.wav")));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MissingFilesWindow, FindTakesOnlyAPlayableFileAndLeavesTheHintOnTheClipboard) {
    const zuDb::Index r = add(dir.path() + "/03 My Song.mp3");
    db->title(r, 0, QStringLiteral("My Song"));
    const QString text = touch("notes.txt");
    report2& window = show({r});
    pick(text);
    window.find();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("My Song"));
    EXPECT_EQ(window.rows(), std::vector<zuDb::Index>{r});
    EXPECT_EQ(db->filepath(r, 0), dir.path() + "/03 My Song.mp3");
    ASSERT_EQ(alert.messages.size(), 1);
    EXPECT_TRUE(alert.messages[0].contains(QStringLiteral("notes.txt")));

    // Cancelled: nothing changes.
    pick(QString());
    window.find();
    EXPECT_EQ(window.rows(), std::vector<zuDb::Index>{r});
    EXPECT_FALSE(db->libraryChanged());

    // The last track found closes the window.
    writeWav(dir.path() + "/Found/03 My Song.mp3");
    pick(dir.path() + "/Found/03 My Song.mp3");
    window.find();
    EXPECT_EQ(alert.messages.last(), QStringLiteral("All missing files have been found."));
    EXPECT_EQ(report2::current() == nullptr || !report2::current()->isVisible(), true);
}

// Filled, the window shows the list's floating scroll bar beside it; Backspace and Delete in
// the list press Remove (and are taken there); the window's closing keys hide the bar and close
// the window, "." alone does not.
TEST_F(MissingFilesWindow, TheListsKeysRemoveAndTheClosingKeysTakeTheScrollBarAway) {
    std::vector<zuDb::Index> records;
    for (int i = 0; i < 40; ++i)
        records.push_back(add(dir.path() + QStringLiteral("/gone%1.mp3").arg(i)));
    report2& window = show(records);
    ZuFloatingScrollBar* bar = window.logbox()->FloatScroll;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        const int before = window.logbox()->rowCount();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Backspace ? QString(QChar(8)) : QString(QChar(127)));
        QCoreApplication::sendEvent(window.logbox(), &press);
        EXPECT_EQ(window.logbox()->rowCount(), before - 1) << key;
    }
    QKeyEvent period(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QCoreApplication::sendEvent(&window, &period);
    EXPECT_TRUE(window.isVisible());
    const QPointer<report2> open(&window);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &escape);
    EXPECT_TRUE(!open || !open->isVisible());
    EXPECT_TRUE(!open || !bar->isVisible());
}

// The five buttons are the program's own, bold, with OK the default; Find and Remove wait
// for a selection.
TEST_F(MissingFilesWindow, TheButtonsAreTheProgramsOwn) {
    report2& window = show({add(dir.path() + QStringLiteral("/gone.mp3"))});
    window.logbox()->clearSelection();
    EXPECT_EQ(ThemedButtons::plainButtons(window), QStringList());
    for (ZuPushButton* button : {window.SaveAsButt(), window.OKButt(), window.bFind(),
                                 window.bRemove(), window.bRemoveAll()})
        EXPECT_TRUE(button->Bold()) << button->Caption().toStdString();
    EXPECT_TRUE(window.OKButt()->Default());
    EXPECT_FALSE(window.bFind()->isEnabled());
    EXPECT_FALSE(window.bRemove()->isEnabled());
    EXPECT_TRUE(window.bRemoveAll()->isEnabled());
}

// The window is a floating one, and the theme's colour changes reach it: its count line is
// drawn again in the desktop's label colour, which reads on the dark palette, over the
// theme's bar colour.
TEST_F(MissingFilesWindow, TheWindowFloatsAndFollowsTheThemesColours) {
    DarkPalette dark;
    report2& window = show({add(dir.path() + QStringLiteral("/gone.mp3"))});
    EXPECT_EQ(window.windowType(), Qt::Tool);
    const QColor label = QApplication::palette().color(QPalette::WindowText);
    const auto captionColour = [&] {
        return window.InfoText()->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(captionColour(), label);
    EXPECT_TRUE(DarkPalette::readsOn(captionColour(), window.palette().color(QPalette::Window)));
    EXPECT_EQ(window.palette().color(QPalette::Window),
              SkinColor::toQColor(SkinColor::GlobalBarColor()));
    EXPECT_TRUE(window.autoFillBackground());
    QPalette red = window.InfoText()->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    window.InfoText()->setPalette(red);
    SkinColor::UpdateColors();
    EXPECT_TRUE(waitUntil([&] { return captionColour() == label; }));
}

TEST_F(MissingFilesWindow, TheSearchHint) {
    EXPECT_EQ(missingfiles::searchHint("03 My Song.mp3", "My Song"), "My Song");
    EXPECT_EQ(missingfiles::searchHint("Track 1.aif", "Intro"), "Track 1 Intro");
}

TEST_F(MissingFilesWindow, RemoveAsksNothingKeepsTheFilesAndSelectsTheNextRow) {
    std::vector<zuDb::Index> records;
    for (int i = 0; i < 8; ++i)
        records.push_back(add(dir.path() + QStringLiteral("/gone%1.mp3").arg(i)));
    const QString kept = touch("kept.mp3");  // a file that must survive every removal
    report2& window = show(records);
    window.logbox()->clearSelection();
    window.logbox()->setSelectionMode(QAbstractItemView::MultiSelection);
    window.logbox()->selectRow(2);
    window.logbox()->selectRow(5);

    alert.answer = 1;  // a question answered Cancel would keep the tracks
    window.removeSelected();
    EXPECT_TRUE(alert.questions.isEmpty());
    EXPECT_EQ(window.logbox()->rowCount(), 6);
    EXPECT_TRUE(db->filepath(records[2], 0).isEmpty());
    EXPECT_TRUE(db->filepath(records[5], 0).isEmpty());
    EXPECT_EQ(window.logbox()->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_EQ(window.InfoText()->text(),
              QStringLiteral("There are 6 missing files in the library:"));
    EXPECT_TRUE(QFile::exists(kept));

    // The library is written once, when the window closes.
    const QString database = encodedecode::libFileItem("Kelvara Database").absoluteFilePath();
    EXPECT_FALSE(QFile::exists(database));
    ThemedButtons::click(window.OKButt());
    EXPECT_TRUE(QFile::exists(database));
    EXPECT_FALSE(db->libraryChanged());
}

TEST_F(MissingFilesWindow, RemoveAllSaysHowManyInTheSingular) {
    const zuDb::Index a = add(dir.path() + "/gone.mp3");
    report2& window = show({a});
    EXPECT_EQ(window.InfoText()->text(), QStringLiteral("There is 1 missing file in the library:"));
    alert.answer = 1;  // a question answered Cancel would keep the track
    window.removeAll();
    EXPECT_TRUE(alert.questions.isEmpty());
    EXPECT_EQ(alert.messages, QStringList{"1 missing file was removed from the Library."});
    EXPECT_TRUE(db->filepath(a, 0).isEmpty());
}

TEST_F(MissingFilesWindow, SaveAsWritesTheRowsTabSeparatedAndTellsAFileItCannotWrite) {
    const zuDb::Index a = add(dir.path() + "/a.mp3");
    const zuDb::Index b = add(dir.path() + "/b.mp3");
    // A tag's tab, line break or escape sequence never shifts a column or splits a row.
    db->artist(a, 0, QStringLiteral("Art\tist\r\n\x1b[0m"));
    report2& window = show({a, b});
    window.saveTo(dir.path() + "/list.txt");
    QFile saved(dir.path() + "/list.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Rows are separated by line breaks: none follows the last row.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()),
              QStringLiteral("Song %1\tArt ist \t%2/a.mp3\nSong %3\t\t%2/b.mp3")
                  .arg(a)
                  .arg(dir.path())
                  .arg(b));
    window.saveTo(dir.path() + "/no such folder/list.txt");
    ASSERT_EQ(alert.messages.size(), 1);
    EXPECT_TRUE(alert.messages.first().contains(dir.path() + "/no such folder/list.txt"))
        << alert.messages.first().toStdString();
    EXPECT_EQ(window.logbox()->rowCount(), 2);
}

}  // namespace
