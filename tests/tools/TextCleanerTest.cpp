// The text cleaner window and its run: the first choices and the case buttons' enabling, the
// confirmation that shows what will change, and a run that writes only the tracks the chosen
// rules change.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/cleaner/TextCleaner.h"
#include "tools/wait1.h"

namespace {

class AnsweringAlert : public encodedecode::AlertServiceDefaults {
  public:
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        asked << message;
        return answer;
    }
    void dialog(const QString& message) override { told << message; }
    std::int64_t answer = 2;  // OK
    QStringList asked, told;
};

class CountingHost : public LibraryToolsHostDefaults {
  public:
    void redrawTrackLists() override { ++redraws; }
    void mainloop() override { ++passes; }
    int redraws = 0;
    int passes = 0;
};

struct Track {
    const char* title;
    const char* artist;
    const char* year;
};

class TextCleanerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<zuDb>();
        for (const Track& t : tracks) {
            const zuDb::Index r = db->newRecord();
            db->title(r, 0, QString::fromUtf8(t.title));
            db->artist(r, 0, QString::fromUtf8(t.artist));
            db->year(r, 0, QString::fromUtf8(t.year));
        }
        db->libraryChanged(false);
        zuDbMod::setZuData(std::move(db));
    }
    void TearDown() override { zuDbMod::setZuData(nullptr); }
    zuDb& db() { return zuDbMod::zuData(); }

    std::vector<Track> tracks = {{"Rock &amp; Roll", "Smith, Anna", "1985"},
                                 {"Morning Song", "The Night Owls", "1979"},
                                 {"Night Owls", "50 Cent", "85"}};
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
    CountingHost host;
    ScopedSeam<LibraryToolsHost> hostSeam{&host};
};

TEST_F(TextCleanerTest, FirstChoicesAndTheCaseButtons) {
    TextCleaner w;
    EXPECT_FALSE(w.ChangeCase()->isChecked());
    for (QRadioButton* b :
         {w.ChangeCaseTitlecase(), w.ChangeCaseLowercase(), w.ChangeCaseUppercase()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w.ChangeCaseTitlecase()->isChecked());
    EXPECT_TRUE(w.ConvertAposAmpTags()->isChecked());
    EXPECT_TRUE(w.RemoveJunkYears()->isChecked());
    EXPECT_TRUE(w.RemoveFileExtentions()->isChecked());
    EXPECT_TRUE(w.RemoveTrackNumbers()->isChecked());
    for (QCheckBox* b :
         {w.TrimExtraSpaces(), w.ChangeAndToAmp(), w.ChangeFeatToAmp(), w.RemoveTheIfFirstWord(),
          w.RemoveParenIfFirstChar(), w.ConvertArtistLastFirst()})
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();

    w.ChangeCase()->setChecked(true);
    EXPECT_TRUE(w.ChangeCaseUppercase()->isEnabled());
    w.ChangeCaseUppercase()->setChecked(true);
    w.ChangeCase()->setChecked(false);
    EXPECT_FALSE(w.ChangeCaseUppercase()->isEnabled());
    EXPECT_TRUE(w.ChangeCaseUppercase()->isChecked());
}

TEST_F(TextCleanerTest, TheConfirmationShowsTheChangesAndCancelKeepsTheWindow) {
    TextCleaner w;
    w.ConvertArtistLastFirst()->setChecked(true);
    w.show();
    alert.answer = 1;  // the alert's Cancel
    w.Process_Action();
    ASSERT_EQ(alert.asked.size(), 1);
    EXPECT_TRUE(alert.asked[0].startsWith(QStringLiteral("2 of 3 tracks will change.")))
        << alert.asked[0].toStdString();
    EXPECT_TRUE(alert.asked[0].contains(QStringLiteral("\u201CRock &amp; Roll\u201D")));
    EXPECT_FALSE(w.go);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ConvertArtistLastFirst()->isChecked());

    alert.answer = 2;
    w.Process_Action();
    EXPECT_TRUE(w.go);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TextCleanerTest, TheRunWritesOnlyTheTracksThatChange) {
    TextCleaner w;
    w.ConvertArtistLastFirst()->setChecked(true);
    w.Process_Action();
    ASSERT_EQ(w.plan().size(), 2u);
    w.processTracks();

    EXPECT_EQ(db().title(1, 0), QStringLiteral("Rock & Roll"));
    EXPECT_EQ(db().artist(1, 0), QStringLiteral("Anna"));
    EXPECT_EQ(db().artistLast(1, 0), QStringLiteral("Smith"));
    EXPECT_EQ(db().year(1, 0), QStringLiteral("1985"));
    EXPECT_EQ(db().artist(2, 0), QStringLiteral("The Night Owls"));
    EXPECT_EQ(db().artist(3, 0), QStringLiteral("Cent"));  // a leading number goes
    EXPECT_EQ(db().year(3, 0), QString());                 // junk year
    EXPECT_TRUE(db().libraryChanged());
    EXPECT_EQ(host.redraws, 1);
}

// The library is saved before the run, so that the backup holds it as it was; a save that
// fails (no library folder here) stops the run with nothing changed.
TEST_F(TextCleanerTest, AFailedSaveBeforeTheRunChangesNothing) {
    const QString held = encodedecode::libpath();
    encodedecode::setLibpath(QString());
    db().title(2, 0, QStringLiteral("Morning Song.mp3"));  // an edit not saved yet
    db().libraryChanged(true);
    TextCleaner w;
    w.Process_Action();
    ASSERT_EQ(alert.asked.size(), 1);
    EXPECT_TRUE(alert.asked[0].contains(
        QStringLiteral("The library is saved first. The next save after the run keeps that "
                       "copy, with the texts as they were, as the backup \u201CKelvara "
                       "Backup\u201D; the save after it replaces the backup.")))
        << alert.asked[0].toStdString();
    w.processTracks();
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Rock &amp; Roll"));
    EXPECT_EQ(db().title(2, 0), QStringLiteral("Morning Song.mp3"));
    ASSERT_FALSE(alert.told.isEmpty());
    EXPECT_EQ(
        alert.told.last(),
        QStringLiteral("Nothing was changed: the library could not be saved before the run."));
    encodedecode::setLibpath(held);
}

TEST_F(TextCleanerTest, ACaptionsAmpersandShowsAsOne) {
    TextCleaner w;
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(w.ConvertAposAmpTags())->text(QAccessible::Name),
        QStringLiteral("Convert &apos; and &amp; to \u2019 and &"));
}

TEST_F(TextCleanerTest, ARunThatChangesNothingLeavesTheLibraryUnchanged) {
    TextCleaner w;
    for (QCheckBox* b : {w.ConvertAposAmpTags(), w.RemoveFileExtentions(), w.RemoveTrackNumbers(),
                         w.RemoveJunkYears()})
        b->setChecked(false);
    w.Process_Action();
    EXPECT_TRUE(w.plan().empty());
    w.processTracks();
    EXPECT_FALSE(db().libraryChanged());
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Rock &amp; Roll"));
}

TEST_F(TextCleanerTest, ATrackEditedAfterThePlanIsLeftAlone) {
    TextCleaner w;
    w.Process_Action();
    db().title(1, 0, QStringLiteral("Edited &amp; kept"));
    db().libraryChanged(false);
    w.processTracks();
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Edited &amp; kept"));
    EXPECT_EQ(db().year(3, 0), QString());
}

TEST_F(TextCleanerTest, ProgressEveryHundredthTrackWithAMainLoopPass) {
    for (int i = 0; i < 247; ++i) db().newRecord();  // 250 tracks
    db().libraryChanged(false);
    wait1::instance().lastTask.clear();
    TextCleaner w;
    w.Process_Action();
    EXPECT_EQ(host.passes, 2);
    EXPECT_EQ(wait1::instance().imptext()->text(), QStringLiteral("80%"));
}

}  // namespace
