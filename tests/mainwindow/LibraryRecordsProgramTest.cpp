// The library's records on the program's window: "Remove" at the missing-file prompt takes the
// track out of the list, every order and the saved file; the time order and the list tell a
// track of over an hour by its whole length; and a damaged record of an old library whose file
// cannot be measured keeps what it was loaded with.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

#include "../support/ContextMenuChoice.h"
#include "TonesProgram.h"
#include "controls/ZuListRowText.h"
#include "controls/ZuSearchHeader.h"
#include "core/TR.h"
#include "core/encodedecode_time.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "support/ToneStation.h"

namespace {

class LibraryRecordsProgram : public TonesProgram {
  protected:
    int trackCount() const override { return 3; }
    bool queueTracks() const override { return false; }

    // The records of the library list, top to bottom.
    std::vector<std::int64_t> listed() const {
        std::vector<std::int64_t> shown;
        for (int row = 1; row <= library->listCount; ++row) shown.push_back(library->recordAt(row));
        return shown;
    }
    // Two presses 120 ms apart with their releases, as the window system delivers a double
    // click; the list tells one by the presses' own times.
    static void doubleClick(QWidget* list, QPoint at) {
        const quint64 start = quint64(QDateTime::currentMSecsSinceEpoch());
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held, quint64 ms) {
            QMouseEvent event(type, QPointF(at), QPointF(list->mapToGlobal(at)), Qt::LeftButton,
                              held, Qt::NoModifier);
            event.setTimestamp(ms);
            QApplication::sendEvent(list, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton, start);
        send(QEvent::MouseButtonRelease, Qt::NoButton, start + 60);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton, start + 120);
        send(QEvent::MouseButtonRelease, Qt::NoButton, start + 180);
    }
    int rowOf(std::int64_t record) const {
        for (int row = 1; row <= library->listCount; ++row)
            if (library->recordAt(row) == record) return row;
        return 0;
    }
};

// The prompt comes up for the track double-clicked in the library pane, whose file is gone;
// its Remove button is pressed.
TEST_F(LibraryRecordsProgram, RemoveAtTheMissingFilePromptTakesTheTrackOutEverywhere) {
    zuDb& db = zuDbMod::zuData();
    const std::int64_t gone = tracks[1];
    ASSERT_TRUE(QFile::remove(db.getSongFile(gone, 0, false).absoluteFilePath()));
    ASSERT_TRUE(waitUntil([&] { return library->listCount == 3; }, 30000));
    const int row = rowOf(gone);
    ASSERT_GE(row, 1);

    QString asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->text() + u'\n' + box->informativeText();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == TR::TRRemove()) button->click();
    });
    answer.start(50);
    const int y = rowMiddle(library, row - library->ScrollPosition);
    ASSERT_GE(y, 0);
    doubleClick(library, QPoint(40, y));
    ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty(); }, 20000));
    answer.stop();
    EXPECT_TRUE(asked.contains(TR::TRMissingFile_col())) << asked.toStdString();

    ASSERT_TRUE(waitUntil([&] { return library->listCount == 2; }, 30000)) << library->listCount;
    EXPECT_EQ(listed(), (std::vector<std::int64_t>{tracks[0], tracks[2]}));
    ASSERT_EQ(db.trackCount(), 2);
    for (const int mode : zuDbData::kMaintainedSortModes)
        for (std::int64_t p = 1; p <= db.trackCount(); ++p)
            EXPECT_FALSE(db.filepath(db.dissort(p, mode), 0).isEmpty())
                << "order " << mode << " position " << p;

    db.saveDatabase();
    ASSERT_TRUE(db.lastSaveSucceeded());
    QFile saved(encodedecode::libFileItem(QStringLiteral("Kelvara Database")).absoluteFilePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(bytes.count("\n99* ----"), 2) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("Tone 1"));
}

// The library sorted by time from its caption's menu: a segue time with hours, as a file's
// tag or another library may give it, is the track's whole length in the list and the order.
TEST_F(LibraryRecordsProgram, TheTimeOrderAndTheListTellATrackOfHoursByItsWholeLength) {
    zuDb& db = zuDbMod::zuData();
    db.segueTime(tracks[0], 0, QStringLiteral("01:02:03.45"));
    db.segueTime(tracks[1], 0, QStringLiteral("05:00.00"));
    db.segueTime(tracks[2], 0, QStringLiteral("90:00.00"));
    db.sortDatabase(-1);  // as a load or the editor's save orders the library
    ASSERT_TRUE(waitUntil([&] { return library->listCount == 3; }, 30000));

    ZuSearchHeader* caption = w->cLibrary()->header();
    ASSERT_NO_FATAL_FAILURE(chooseFromMenuClickedOn(caption, "SortLibTime"));
    ASSERT_TRUE(waitUntil([&] { return w->sortLib == TR::TRbyTime(); }, 20000))
        << w->sortLib.toStdString();
    const std::vector<std::int64_t> byTime{tracks[1], tracks[0], tracks[2]};
    EXPECT_TRUE(waitUntil([&] { return listed() == byTime; }, 30000));
    EXPECT_EQ(zulistrow::lengthText(*library->library, tracks[0]), QStringLiteral("62:03"));
    EXPECT_EQ(zulistrow::lengthText(*library->library, tracks[2]), QStringLiteral("90:00"));
}

// A library written by a version before 4 with two records whose columns look shifted (the
// artist's last name equals the segue time): the one whose file is a tone is refilled from
// it; the one whose file holds no audio keeps the fields it was read with.
TEST(LibraryRecordsOldLibrary, ADamagedRecordWhoseFileCannotBeMeasuredKeepsItsFields) {
    QString tone, broken;
    OpenedProgram opened([&](const QString& data) {
        QDir(data).mkpath(QStringLiteral("Library"));
        tone = QDir(data).filePath(QStringLiteral("tone.wav"));
        tonestation::writeTone(tone, 440, 1.0);
        broken = QDir(data).filePath(QStringLiteral("broken.wav"));
        QFile noise(broken);
        ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
        noise.write(QByteArray(4096, 'x'));
        noise.close();
        const auto record = [](const char* title, const char* time, const QString& file) {
            return QByteArray("01] ") + title + "\n02] Kept Artist\n03] " + time + "\n05] " + time +
                   "\n06] Rock\n49] " + encodedecode::ClassicPath(QFileInfo(file)).toUtf8() +
                   "\n99* ----\n";
        };
        QFile library(QDir(data).filePath(QStringLiteral("Library/Kelvara Database")));
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        library.write("D** ---- Kelvara Media Database 3.0\n" +
                      record("Shifted", "02:00.00", tone) +
                      record("Kept Title", "03:00.00", broken));
    });
    form1* w = opened.window;
    ASSERT_NE(w, nullptr);
    zuDb& db = zuDbMod::zuData();
    ASSERT_EQ(db.trackCount(), 2);
    const std::int64_t refilled = db.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(tone)));
    const std::int64_t kept = db.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(broken)));
    ASSERT_GE(refilled, 1);
    ASSERT_GE(kept, 1);

    EXPECT_EQ(db.title(kept, 0), QStringLiteral("Kept Title"));
    EXPECT_EQ(db.artist(kept, 0), QStringLiteral("Kept Artist"));
    EXPECT_EQ(db.segueTime(kept, 0), QStringLiteral("03:00.00"));
    EXPECT_EQ(db.categories(kept, 0), QStringLiteral("Rock"));

    EXPECT_EQ(db.artistLast(refilled, 0), QString());
    EXPECT_EQ(db.segueTime(refilled, 0),
              encodedecode::convertTimeSecondsToDisplay(
                  db.lengthNativeSeconds(QFileInfo(tone), 0, 0), false, false, false));

    w->displaysongs(true);
    ZuList* list = w->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return list->listCount == 2; }, 30000));
    EXPECT_EQ(zulistrow::lengthText(*list->library, kept), QStringLiteral("3:00"));
}

}  // namespace
