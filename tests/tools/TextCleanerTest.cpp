// The text cleaner window and its run: the first choices and the case buttons' enabling, the
// confirmation and the keys that cancel, and the run over the library in title order, which
// marks the library changed however it ended and saves nothing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/RuntimeException.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "support/KeyToFocus.h"
#include "tools/LibraryToolsHost.h"
#include "tools/cleaner/TextCleaner.h"
#include "tools/wait1.h"

namespace {

// The confirmation as a sheet answers it: the caution sheets asked, each with its Cancel or
// without, and `ok` as the answer.
class AnsweringSheets : public encodedecode::DialogServiceDefaults {
  public:
    bool cautionSheet(QWidget*, const QString& message, bool withCancel) override {
        asked << message + (withCancel ? QStringLiteral(" [OK, Cancel]") : QString());
        return ok;
    }
    bool ok = true;
    QStringList asked;
};

class CountingHost : public LibraryToolsHostDefaults {
  public:
    void redrawTrackLists() override { ++redraws; }
    void mainloop() override {
        if (++passes == cancelAtPass) wait1::instance().cancel = true;  // as a Cancel click would
        if (passes == failAtPass) throw RuntimeException(QStringLiteral("a failure in the run"));
    }
    int redraws = 0;
    int passes = 0;
    int cancelAtPass = 0;
    int failAtPass = 0;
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
    AnsweringSheets sheets;
    ScopedSeam<encodedecode::DialogService> sheetsSeam{&sheets};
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

TEST_F(TextCleanerTest, TheConfirmationAsksAndCancelKeepsTheWindow) {
    TextCleaner w;
    w.ConvertArtistLastFirst()->setChecked(true);
    w.show();
    sheets.ok = false;  // the sheet's Cancel
    w.Process_Action();
    EXPECT_EQ(sheets.asked,
              QStringList{QStringLiteral(
                  "Are you sure you want to continue? This can not be undone. [OK, Cancel]")});
    EXPECT_FALSE(w.go);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ConvertArtistLastFirst()->isChecked());
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Rock &amp; Roll"));

    sheets.ok = true;
    w.Process_Action();
    EXPECT_EQ(sheets.asked.size(), 2);
    EXPECT_TRUE(w.go);
    EXPECT_FALSE(w.isVisible());
}

// Escape and Ctrl+. press Cancel; a period alone does nothing.
TEST_F(TextCleanerTest, EscapeAndControlPeriodCancel) {
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        TextCleaner w;
        QTimer::singleShot(0, &w, [&w, mods] {
            keytofocus::press(w, Qt::Key_Period, mods);
            if (mods == Qt::NoModifier) {
                EXPECT_TRUE(w.isVisible());
                keytofocus::press(w, Qt::Key_Escape);
            }
        });
        // A key not taken would leave the window open: it is closed after a while, so that
        // the test fails instead of waiting.
        QTimer::singleShot(10000, &w, [&w] { w.Process()->click(); });
        w.dialog();
        EXPECT_FALSE(w.go);
        EXPECT_TRUE(sheets.asked.isEmpty());
    }
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Rock &amp; Roll"));
}

TEST_F(TextCleanerTest, TheRunCleansEveryTrackAndSavesNothing) {
    QTemporaryDir data;
    const QString held = encodedecode::libpath();
    encodedecode::setLibpath(data.path());
    TextCleaner w;
    w.ConvertArtistLastFirst()->setChecked(true);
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
    EXPECT_FALSE(wait1::instance().isVisible());
    EXPECT_TRUE(QDir(data.path()).isEmpty()) << "nothing is saved by the run";
    encodedecode::setLibpath(held);
}

TEST_F(TextCleanerTest, ACaptionsAmpersandShowsAsOne) {
    TextCleaner w;
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(w.ConvertAposAmpTags())->text(QAccessible::Name),
        QStringLiteral("Convert &apos; and &amp; to ’ and &"));
}

// With every option off the texts come back as they were, and an empty library is walked
// too: the library is marked changed and the lists redrawn either way.
TEST_F(TextCleanerTest, EveryRunMarksTheLibraryChanged) {
    TextCleaner w;
    for (QCheckBox* b : {w.ConvertAposAmpTags(), w.RemoveFileExtentions(), w.RemoveTrackNumbers(),
                         w.RemoveJunkYears()})
        b->setChecked(false);
    w.processTracks();
    EXPECT_TRUE(db().libraryChanged());
    EXPECT_EQ(db().title(1, 0), QStringLiteral("Rock &amp; Roll"));
    EXPECT_EQ(db().year(3, 0), QStringLiteral("85"));

    zuDbMod::setZuData(std::make_unique<zuDb>());
    host.redraws = 0;
    TextCleaner empty;
    empty.processTracks();
    EXPECT_TRUE(db().libraryChanged());
    EXPECT_EQ(host.redraws, 1);
    EXPECT_FALSE(wait1::instance().isVisible());
}

// A failure in the run ends it: the wait window goes all the same, and the library is marked
// changed for the tracks cleaned before it.
TEST_F(TextCleanerTest, AFailureEndsTheRunWithoutLeavingTheWaitWindowUp) {
    for (int i = 0; i < 150; ++i)
        db().title(db().newRecord(), 0, QStringLiteral("Song &amp; %1").arg(i, 3, 10, QChar(u'0')));
    db().sortDatabase(-1);
    db().libraryChanged(false);
    host.failAtPass = 1;
    TextCleaner w;
    w.processTracks();
    EXPECT_EQ(host.passes, 1);
    EXPECT_FALSE(wait1::instance().isVisible());
    EXPECT_TRUE(db().libraryChanged());
}

// "40%" at position 100 and "80%" at 200 of 250, each with a main-loop pass; a Cancel seen
// at position 100 keeps the 99 tracks before it cleaned and touches no later one.
TEST_F(TextCleanerTest, ProgressEveryHundredthTrackAndCancelKeepsTheTracksCleaned) {
    for (int i = 0; i < 247; ++i)
        db().title(db().newRecord(), 0, QStringLiteral("Song &amp; %1").arg(i, 3, 10, QChar(u'0')));
    db().sortDatabase(-1);
    db().libraryChanged(false);
    wait1::instance().lastTask.clear();
    TextCleaner w;
    for (QCheckBox* b : {w.RemoveFileExtentions(), w.RemoveTrackNumbers()}) b->setChecked(false);
    w.processTracks();
    EXPECT_EQ(host.passes, 2);
    EXPECT_EQ(wait1::instance().imptext()->text(), QStringLiteral("80%"));

    for (zuDb::Index r = 1; r <= db().trackCount(); ++r)
        db().title(r, 0, QStringLiteral("Song &amp; %1").arg(r, 3, 10, QChar(u'0')));
    db().sortDatabase(-1);
    db().libraryChanged(false);
    host.passes = 0;
    host.cancelAtPass = 1;
    TextCleaner cancelled;
    for (QCheckBox* b : {cancelled.RemoveFileExtentions(), cancelled.RemoveTrackNumbers()})
        b->setChecked(false);
    cancelled.processTracks();
    int cleaned = 0;
    for (zuDb::Index r = 1; r <= db().trackCount(); ++r)
        if (!db().title(r, 0).contains(QLatin1String("&amp;"))) ++cleaned;
    EXPECT_EQ(cleaned, 99);
    EXPECT_FALSE(db().title(db().trackRecord(99, 1), 0).contains(QLatin1String("&amp;")));
    EXPECT_TRUE(db().title(db().trackRecord(100, 1), 0).contains(QLatin1String("&amp;")));
    EXPECT_TRUE(db().libraryChanged());
}

}  // namespace
