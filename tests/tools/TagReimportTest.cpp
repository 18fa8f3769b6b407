// The tag re-import over tagged files: only the rows chosen (the selected ones when asked)
// are read and written, a record whose file is missing keeps its notes, Process asks nothing
// and reads nothing, a Cancel keeps the entries already treated, and a genre replaces the
// record's categories.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "controls/ZuListModel.h"
#include "core/UiServices.h"
#include "core/encodedecode_time.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/tagimport/tagImport.h"
#include "tools/wait1.h"

namespace {

using tagreimport::Field;

class AnsweringAlert : public encodedecode::AlertServiceDefaults {
  public:
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        asked << message;
        return 2;  // OK
    }
    using encodedecode::AlertServiceDefaults::dialog;
    QStringList asked;
};

class ListHost : public LibraryToolsHostDefaults {
  public:
    ZuListModel* leftPaneList() override { return list; }
    void mainloop() override {
        ++passes;
        if (passes == cancelAt) wait1::instance().cancel = true;  // as a Cancel click would
    }
    int passes = 0;
    int cancelAt = 0;
    void redrawTrackLists() override { ++redraws; }
    ZuListModel* list = nullptr;
    int redraws = 0;
};

// Three copies of a file tagged by id3v2 ("Title One", "Artist One", "Album One", 2019,
// comment "A comment", genre Rock) and a record whose file is gone.
class TagReimportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        auto db = std::make_unique<zuDb>();
        const QString source = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/id3v2tool_v23.mp3");
        for (int i = 1; i <= 4; ++i) {
            const QString path = dir.filePath(QStringLiteral("track%1.mp3").arg(i));
            if (i < 4) {
                ASSERT_TRUE(QFile::copy(source, path));
            }
            const zuDb::Index r = db->newRecord();
            db->filepath(r, 0, path);
            db->title(r, 0, QStringLiteral("Edited %1").arg(i));
            db->artist(r, 0, QStringLiteral("Someone"));
            db->notes(r, 0, QStringLiteral("kept notes"));
            db->categories(r, 0, QStringLiteral("Oldies"));
        }
        db->libraryChanged(false);
        zuDbMod::setZuData(std::move(db));
        for (zuDb::Index r = 1; r <= 4; ++r) list.addRow(r, false);
        host.list = &list;
    }
    void TearDown() override { zuDbMod::setZuData(nullptr); }
    zuDb& db() { return zuDbMod::zuData(); }

    QTemporaryDir dir;
    ZuListModel list;
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
    ListHost host;
    ScopedSeam<LibraryToolsHost> hostSeam{&host};
};

TEST_F(TagReimportTest, OnlyTheSelectedRowsAreReadAndWritten) {
    list.setSelected(1, true);
    list.setSelected(3, true);
    list.setSelected(4, true);
    tagImport w;
    w.show();
    w.GenreTag()->setChecked(false);
    w.onlySelected()->setChecked(true);
    w.Process_Action();
    ASSERT_TRUE(w.go);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(alert.asked.isEmpty());
    // Nothing is read or written before the run.
    EXPECT_EQ(host.passes, 0);
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Edited 1"));
    w.processTracks();

    for (zuDb::Index r : {1, 3}) {
        EXPECT_EQ(db().title(r, 0), QStringLiteral("Title One")) << r;
        EXPECT_EQ(db().artist(r, 0), QStringLiteral("Artist One")) << r;
        EXPECT_EQ(db().album(r, 0), QStringLiteral("Album One")) << r;
        EXPECT_EQ(db().notes(r, 0), QStringLiteral("A comment")) << r;
        EXPECT_EQ(db().categories(r, 0), QStringLiteral("Oldies")) << r;
    }
    EXPECT_EQ(db().title(2, 0), QStringLiteral("Edited 2"));
    EXPECT_EQ(db().notes(2, 0), QStringLiteral("kept notes"));
    // The missing file clears nothing.
    EXPECT_EQ(db().title(4, 0), QStringLiteral("Edited 4"));
    EXPECT_EQ(db().notes(4, 0), QStringLiteral("kept notes"));
    EXPECT_TRUE(db().libraryChanged());
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(TagReimportTest, OnlyTheTickedFieldsChangeAndAGenreReplacesTheCategories) {
    tagImport w;
    for (std::size_t i = 0; i < tagreimport::kFieldCount; ++i)
        w.fieldBox(static_cast<Field>(i))->setChecked(false);
    w.fieldBox(Field::Artist)->setChecked(true);
    w.fieldBox(Field::Genre)->setChecked(true);
    w.processTracks();
    EXPECT_EQ(db().title(2, 0), QStringLiteral("Edited 2"));
    EXPECT_EQ(db().artist(2, 0), QStringLiteral("Artist One"));
    EXPECT_EQ(db().notes(2, 0), QStringLiteral("kept notes"));
    EXPECT_EQ(db().categories(2, 0), QStringLiteral("Rock"));
    EXPECT_GT(db().shoeboxGetCategoryRecord(QStringLiteral("Rock")), 0);
}

// The finishing steps come every time: also when no row was treated, and the library is
// marked changed whether or not a record changed.
TEST_F(TagReimportTest, EveryRunMarksTheLibraryChangedAndRedraws) {
    db().categories(2, 0, QStringLiteral("rock"));  // the file's genre in other letter case
    tagImport w;
    w.processTracks();
    EXPECT_EQ(db().categories(2, 0), QStringLiteral("rock"));
    db().libraryChanged(false);
    w.processTracks();  // every record holds its file's values now
    EXPECT_TRUE(db().libraryChanged());

    db().libraryChanged(false);
    host.redraws = 0;
    host.passes = 0;
    tagImport none;
    none.onlySelected()->setChecked(true);  // and nothing is selected
    none.processTracks();
    EXPECT_EQ(host.passes, 0);
    EXPECT_TRUE(db().libraryChanged());
    EXPECT_EQ(host.redraws, 1);
    EXPECT_FALSE(wait1::instance().isVisible());
}

TEST_F(TagReimportTest, ProgressEveryTenthEntryAndCancelKeepsTheEntriesTreated) {
    for (int i = 0; i < 21; ++i) list.addRow(2, false);  // 25 rows
    wait1::instance().lastTask.clear();
    tagImport w;
    w.processTracks();
    EXPECT_EQ(host.passes, 25);
    EXPECT_EQ(wait1::instance().imptext()->text(), QStringLiteral("20 of 25"));

    // Cancel seen before the third entry: the first two keep what they got, the finishing
    // steps still run.
    for (zuDb::Index r = 1; r <= 3; ++r) db().title(r, 0, QStringLiteral("Edited"));
    db().libraryChanged(false);
    host.passes = 0;
    host.cancelAt = 3;
    host.redraws = 0;
    tagImport cancelled;
    cancelled.processTracks();
    EXPECT_EQ(host.passes, 3);
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Title One"));
    EXPECT_EQ(db().title(2, 0), QStringLiteral("Title One"));
    EXPECT_EQ(db().title(3, 0), QStringLiteral("Edited"));
    EXPECT_TRUE(db().libraryChanged());
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(TagReimportTest, VolumeIsTheValuesWholeNumberAndEndTimeTheFilesOwn) {
    tagImport w;
    for (std::size_t i = 0; i < tagreimport::kFieldCount; ++i)
        w.fieldBox(static_cast<Field>(i))->setChecked(false);
    w.fieldBox(Field::Volume)->setChecked(true);
    w.fieldBox(Field::EndTime)->setChecked(true);
    w.readTags = [](const QString&, ReadTagsMod::TagFields& out) {
        out.volumeTag = "87.9";
        out.segueTag = "03:25.47";
        return true;
    };
    const tagreimport::RecordChange change =
        tagreimport::planRecord(db(), 1, w.choices(), w.readTags);
    ASSERT_EQ(change.fields.size(), 2u);
    EXPECT_EQ(change.fields[0].field, Field::Volume);
    EXPECT_EQ(change.fields[0].after, QStringLiteral("87"));
    EXPECT_EQ(change.fields[1].field, Field::EndTime);
    EXPECT_EQ(change.fields[1].after, QStringLiteral("03:25.47"));
    // The record whose file is gone is left as it is.
    EXPECT_TRUE(tagreimport::planRecord(db(), 4, w.choices(), w.readTags).fields.empty());
}

// A reader that fails part-way (here after the title) leaves the track as it is: the
// comment it never reached would empty the notes, and the EndTime box would measure anew.
TEST_F(TagReimportTest, AFileWhoseTagsCannotBeReadKeepsItsRecord) {
    tagImport w;
    w.readTags = [](const QString&, ReadTagsMod::TagFields& out) {
        out.titleTag = "Half Read";
        return false;
    };
    w.processTracks();
    for (zuDb::Index r = 1; r <= 3; ++r) {
        EXPECT_EQ(db().title(r, 0), QStringLiteral("Edited %1").arg(r)) << r;
        EXPECT_EQ(db().notes(r, 0), QStringLiteral("kept notes")) << r;
    }
}

// Without an end time in the tags the file's own length is written; a file whose length
// cannot be measured keeps the end time it has rather than one of no length, which would end
// the track as soon as it starts.
TEST_F(TagReimportTest, EndTimeIsTheMeasuredLengthAndAnUnmeasurableFileKeepsItsOwn) {
    tagImport w;
    for (std::size_t i = 0; i < tagreimport::kFieldCount; ++i)
        w.fieldBox(static_cast<Field>(i))->setChecked(false);
    w.fieldBox(Field::EndTime)->setChecked(true);
    w.readTags = [](const QString&, ReadTagsMod::TagFields&) { return true; };
    db().segueTime(1, 0, QStringLiteral("09:00.00"));
    const tagreimport::RecordChange measured =
        tagreimport::planRecord(db(), 1, w.choices(), w.readTags);
    ASSERT_EQ(measured.fields.size(), 1u);
    EXPECT_EQ(measured.fields[0].field, Field::EndTime);
    const double seconds = db().lengthNativeSeconds(QFileInfo(), 1, 0);
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(measured.fields[0].after,
              encodedecode::convertTimeSecondsToDisplay(seconds, false, false, false));

    const QString noise = dir.filePath(QStringLiteral("noise.mp3"));
    QFile file(noise);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const zuDb::Index r = db().newRecord();
    db().filepath(r, 0, noise);
    db().segueTime(r, 0, QStringLiteral("02:00.00"));
    EXPECT_TRUE(tagreimport::planRecord(db(), r, w.choices(), w.readTags).fields.empty());
}

}  // namespace
