// The report options window offscreen: the default field list and the controls it enables,
// each preset's options and rows, Continue's check of unanswered questions, Cancel, the
// category chooser, the Custom layout stored and read back (also by a new window, as in the
// next program run), and a report written from the window's choices equal to its golden file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/SmallSystemFont.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/seams/CategoryEditorUi.h"
#include "logging/ReportTestDay.h"
#include "logging/reports/LogSaveDialog.h"
#include "logging/reports/ReportFieldList.h"
#include "logging/reports/ReportLayout.h"
#include "support/StampedClicks.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

namespace {

using namespace reports;

// The questions alert answered with a chosen button; the rest of the double as it is.
class SaveDialogAlert final : public encodedecode::AlertServiceDefaults {
  public:
    std::int64_t answer = 1;
    // Messages from both forms of the alert gather here in order, so an empty list shows that
    // nothing was said.
    QStringList asked;
    void dialog(const QString& message) override { asked << message; }
    std::int64_t dialog(const QString& message, int, const QString& ok, const QString& cancel,
                        bool) override {
        asked << message;
        // Replaced at each question, so it holds the button texts of the latest one.
        buttons = {ok, cancel};
        return answer;
    }
    QStringList buttons;
};

// Stands in for the category chooser: it returns the prepared answer at once and notes how it was
// called, so no second window opens in the tests.
class SaveDialogCategories final : public CategoryEditorUiDefaults {
  public:
    QString answer;
    QString shownWith;
    QWidget* stepsAside = nullptr;  // a window that should be hidden while the chooser is up
    bool steppedAside = false;
    QString catdialog(const QString& mode, std::int64_t, const QString& preset) override {
        // Mode and preset are joined into one string, such as "Log:Ads", so a single comparison
        // checks both.
        shownWith = mode + u':' + preset;
        // Looked up during the call itself, the one time when the dialog ought to be hidden; after
        // the call it is visible again.
        if (stepsAside) steppedAside = !stepsAside->isVisible();
        return answer;
    }
};

// Writes the same setting that stored() reads back, so a test can plant a layout and then let a
// window pick Custom to load it.
void storeLayout(const QString& text) {
    encodedecode::resWrite(text, SettingsIds::LogReportOptions, QFileInfo(), true);
}

class LogSaveDialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The preferences pointer is shared by the whole process, so the one in place is kept and
        // put back in TearDown.
        savedPrefs_ = encodedecode::ZuPrefs();
        prefs_ = std::make_unique<ZuPreferences>(QDir(dir_.path()).filePath("prefs.ini"));
        prefs_->Init();
        // Has to come before the two settings are cleared and the window is built, since these go
        // through the installed preferences. That keeps the tests off the user's own settings.
        encodedecode::setZuPrefs(prefs_.get());
        storeLayout(QString());
        encodedecode::resWrite(QString(), SettingsIds::LogReportCategoryFilter, QFileInfo(), true);
        // Built last because a new window reads its category filter from the stored settings.
        dialog_ = std::make_unique<LogSaveDialog>();
    }
    void TearDown() override {
        // The window goes while its preferences are still installed. The old pointer is then put
        // back before prefs_ is destroyed with the fixture, so the shared pointer does not refer
        // to a deleted object.
        dialog_.reset();
        encodedecode::setZuPrefs(savedPrefs_);
    }

    // Reads the list afresh at each call. A copy taken earlier does not follow later changes, and
    // changes to a copy reach the window only through setRows().
    QList<LayoutRow> rows() const { return dialog_->columsToUse()->rows(); }
    QStringList names() const {
        QStringList n;
        for (const LayoutRow& r : rows()) n << r.name;
        return n;
    }
    QStringList numbers() const {
        QStringList n;
        for (const LayoutRow& r : rows()) n << r.number;
        return n;
    }
    QString stored() const { return encodedecode::resRead(SettingsIds::LogReportOptions); }
    // Custom is the last entry of the preset menu, so its index is taken from the count and not
    // written as a number.
    int custom() const { return dialog_->presets()->count() - 1; }

    QTemporaryDir dir_;
    ZuPreferences* savedPrefs_ = nullptr;
    std::unique_ptr<ZuPreferences> prefs_;
    UiServicesDouble services_;
    SaveDialogAlert alert_;
    // Declared after alert_, so it is built after it and removed before it. The window comes later
    // still and therefore lives wholly within the seam.
    ScopedSeam<encodedecode::AlertService> alertSeam_{&alert_};
    std::unique_ptr<LogSaveDialog> dialog_;
};

TEST_F(LogSaveDialogFixture, TheDefaultListAndTheControlsItEnables) {
    const QList<LayoutRow> all = rows();
    ASSERT_EQ(all.size(), 29);
    // The tag is the field's fixed place in the default list, from 0, while the number is its
    // current position, from 1. The 19 log columns start ticked with a tab as width; the ten
    // Custom rows start unticked with width 0.
    for (int r = 0; r < 29; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(all[r].number, QString::number(r + 1));
        EXPECT_EQ(all[r].tag, QString::number(r));
        EXPECT_EQ(all[r].ticked, r < 19);
        EXPECT_EQ(all[r].width, r < 19 ? QStringLiteral("(tab)") : QStringLiteral("0"));
    }
    EXPECT_EQ(all[0].name, QStringLiteral("Date"));
    EXPECT_EQ(all[18].name, QStringLiteral("Color"));
    EXPECT_EQ(all[21].name, QStringLiteral("Custom 3"));

    ReportFieldList& list = *dialog_->columsToUse();
    // The column widths depend on the viewport, which gets its real size when the window is shown.
    dialog_->show();
    EXPECT_EQ(list.columnWidth(ReportFieldList::NameColumn), list.viewport()->width() * 65 / 100);
    // The three columns fill the viewport exactly, so what rounding takes from the 65 percent must
    // go to another column.
    EXPECT_EQ(list.columnWidth(ReportFieldList::NumberColumn) +
                  list.columnWidth(ReportFieldList::NameColumn) +
                  list.columnWidth(ReportFieldList::WidthColumn),
              list.viewport()->width());

    EXPECT_FALSE(dialog_->columsToUse()->isEnabled());
    EXPECT_FALSE(dialog_->dateTimeFormat()->isEnabled());
    // The two boxes control separate parts: this one the field list and its Default button, the
    // next one the date format menu.
    dialog_->filterColumns()->setChecked(true);
    dialog_->useDateTimeFormat()->setChecked(true);
    EXPECT_TRUE(dialog_->columsToUse()->isEnabled());
    EXPECT_TRUE(dialog_->columnsDefaut()->isEnabled());
    EXPECT_TRUE(dialog_->dateTimeFormat()->isEnabled());
    dialog_->filterColumns()->setChecked(false);
    EXPECT_FALSE(dialog_->columnsDefaut()->isEnabled());
    EXPECT_EQ(dialog_->columsToUse()->rows().size(), 29);  // the rows stay

    // The category filter, its Set button, Default and the drag hint are in the small font.
    for (const char* name : {"catFilter", "catSet", "columnsDefaut", "Label2"}) {
        // Looked up by object name, so these names, spelled as they stand, must stay in step with
        // the ones the window gives its controls.
        const QWidget* control = dialog_->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->font().pointSizeF(), systemfonts::small().pointSizeF()) << name;
        EXPECT_LT(control->font().pointSizeF(), QApplication::font().pointSizeF()) << name;
    }
}

TEST_F(LogSaveDialogFixture, OnlyFreeTextRowsOpenTheirNamesForTyping) {
    ReportFieldList& list = *dialog_->columsToUse();
    dialog_->filterColumns()->setChecked(true);
    dialog_->show();
    // Row 2 is ticked from the start, and setting the same state again would be no change. It is
    // unticked first so that the second call really is a tick.
    list.topLevelItem(2)->setCheckState(ReportFieldList::NameColumn, Qt::Unchecked);
    list.topLevelItem(2)->setCheckState(ReportFieldList::NameColumn, Qt::Checked);
    EXPECT_FALSE(list.editing());  // a log column keeps its name
    // Row 20 starts unticked, so one call is enough. Ticking a free-text row opens its name at
    // once, since the user is expected to fill it in.
    list.topLevelItem(20)->setCheckState(ReportFieldList::NameColumn, Qt::Checked);  // Custom 2
    EXPECT_TRUE(list.editing());
    list.closePersistentEditor(list.topLevelItem(20), ReportFieldList::NameColumn);

    // Two mouse-downs made less than 30 ticks (half a second) apart open a free-text row's
    // cell; a log column's name never opens.
    list.reset();
    const auto pressTwice = [&](int row, int apartMs) {
        // A row outside the visible part has no usable position in the viewport, and the clicks
        // would miss it.
        list.scrollToItem(list.topLevelItem(row));
        const QPoint at =
            list.visualRect(list.model()->index(row, ReportFieldList::NameColumn)).center();
        // The clicks carry their own time stamps, 0 and apartMs, so the result does not depend on
        // how fast the test runs.
        StampedClicks clicks;
        clicks.click(list.viewport(), Qt::LeftButton, at, 0);
        clicks.click(list.viewport(), Qt::LeftButton, at, apartMs);
        const bool opened = list.editing();
        list.reset();  // closes the editor
        return opened;
    };
    // 480 ms is 28.8 ticks of a sixtieth of a second and counts as a double click; 500 ms is
    // exactly 30 ticks and no longer does.
    EXPECT_TRUE(pressTwice(21, 480));
    EXPECT_FALSE(list.editing());
    EXPECT_FALSE(pressTwice(21, 500));
    EXPECT_FALSE(pressTwice(2, 80));

    // What the stored layout cannot carry is cleaned from a typed name.
    list.topLevelItem(21)->setText(ReportFieldList::NameColumn, QStringLiteral("a|,|b\rc"));
    // The comma between the bars and the carriage return each become a space. Left in, the first
    // would read as the mark between two parts of a row and the second as the end of the row's
    // line.
    EXPECT_EQ(list.topLevelItem(21)->text(ReportFieldList::NameColumn), QStringLiteral("a| |b c"));
}

TEST_F(LogSaveDialogFixture, SortingByNumberIsNumeric) {
    // As text "10" would come before "2". As numbers the order is 1, 2, 10, and the row whose
    // number cannot be read goes to the top.
    QList<LayoutRow> three{{"0", "2", true, "A", "0"},
                           {"1", "10", true, "B", "0"},
                           {"2", "1", true, "C", "0"},
                           {"3", "x", true, "D", "0"}};
    dialog_->columsToUse()->setRows(three);
    // With this off, the sort goes by the number column.
    dialog_->columsToUse()->sortDefault = false;
    dialog_->columsToUse()->sortRows();
    EXPECT_EQ(names(), (QStringList{"D", "C", "A", "B"}));
    // Writes 1, 2, 3, 4 down the list in its present order, which also replaces the unreadable
    // "x".
    dialog_->columsToUse()->renumber();
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(LogSaveDialogFixture, BmiOnAnEditedListPutsItsRowsOnTop) {
    // First and last rows are swapped and one is renamed, so the checks below show that a preset
    // builds its list from the defaults and not from what the user left there.
    QList<LayoutRow> edited = rows();
    std::swap(edited[0], edited[28]);
    edited[20].name = QStringLiteral("edited");
    dialog_->columsToUse()->setRows(edited);

    dialog_->presets()->setCurrentIndex(1);
    const QList<LayoutRow> all = rows();
    ASSERT_EQ(all.size(), 29);
    // The preset's fifteen rows, two of them with blank names. A name ending in "?" is a question
    // that the user still has to answer before saving.
    const QStringList top = names().mid(0, 15);
    EXPECT_EQ(top, (QStringList{"FMDT", "Station Name?", "AM/FM?", "Format?", "Report Period",
                                "Date", "Time", "Plays", "Title", "Artist", "Composer", "Length",
                                "", "Record ID", ""}));
    for (int r = 0; r < 29; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(all[r].number, QString::number(r + 1));
        EXPECT_EQ(all[r].ticked, r < 15);
        // The fourteen rows under the preset's own are unticked and get width 0, whatever they had
        // before.
        if (r >= 15) {
            EXPECT_EQ(all[r].width, QStringLiteral("0"));
        }
    }
    EXPECT_EQ(all[15].name, QStringLiteral("Album"));  // the others in their default order
    EXPECT_EQ(names().mid(26), (QStringList{"Custom 8", "Custom 9", "Custom 10"}));
    EXPECT_TRUE(dialog_->useASCII()->isChecked());
    EXPECT_TRUE(dialog_->useHHMMSS()->isChecked());
    EXPECT_EQ(dialog_->dateTimeFormat()->currentIndex(), 1);
    EXPECT_TRUE(dialog_->filterColumns()->isChecked());
    EXPECT_TRUE(dialog_->columsToUse()->isEnabled());
}

// Default comes last in the table: the window starts on it, so choosing it first would change
// nothing. Coming after the other presets, it also shows that their options are switched off
// again.
TEST_F(LogSaveDialogFixture, EveryPresetSetsItsOptions) {
    struct Case {
        int preset;
        bool ascii, crlf, upper, useFormat;
        int format;
        // filters stands for three boxes that the presets switch together: events, categories and
        // fields.
        bool relative, hhmmss, aggregate, filters;
        const char* firstRow;
    } cases[] = {
        {1, true, true, true, true, 1, false, true, false, true, "FMDT"},
        {2, false, false, false, true, 0, false, false, false, true, "Date"},
        {3, false, false, false, true, 2, true, false, false, true, "Program Title?"},
        {4, false, false, false, false, 0, false, false, true, true, "Service Name?"},
        {0, false, false, false, false, 0, false, false, false, false, "Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        dialog_->presets()->setCurrentIndex(c.preset);
        EXPECT_EQ(dialog_->useASCII()->isChecked(), c.ascii);
        EXPECT_EQ(dialog_->useCRLF()->isChecked(), c.crlf);
        EXPECT_EQ(dialog_->useUPPERCASE()->isChecked(), c.upper);
        EXPECT_EQ(dialog_->useDateTimeFormat()->isChecked(), c.useFormat);
        EXPECT_EQ(dialog_->dateTimeFormat()->currentIndex(), c.format);
        EXPECT_EQ(dialog_->useRelativeStartTimes()->isChecked(), c.relative);
        EXPECT_EQ(dialog_->useHHMMSS()->isChecked(), c.hhmmss);
        EXPECT_EQ(dialog_->aggregateTracks()->isChecked(), c.aggregate);
        EXPECT_EQ(dialog_->filterEvents()->isChecked(), c.filters);
        EXPECT_EQ(dialog_->filterCategories()->isChecked(), c.filters);
        EXPECT_EQ(dialog_->filterColumns()->isChecked(), c.filters);
        EXPECT_EQ(names().first(), QString::fromUtf8(c.firstRow));
    }
    // Back on Default: the default list with every log column ticked.
    EXPECT_EQ(rows()[18].ticked, true);
    // Row 19 is Custom 1, the first row after the log columns, so the ticks end exactly where the
    // free-text rows begin.
    EXPECT_EQ(rows()[19].ticked, false);
}

TEST_F(LogSaveDialogFixture, ContinueWarnsAboutUnansweredQuestions) {
    // No question: the window goes at once.
    dialog_->canceled = true;
    dialog_->show();
    // Called directly, as its button would. It must also set canceled back to false, which the
    // test had turned on, because the caller reads that flag to learn how the window was closed.
    dialog_->ContiuneButt_Action();
    EXPECT_FALSE(dialog_->canceled);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(alert_.asked.isEmpty());

    // Two questions, one unticked, one with a "?" mid-name; a "?" in a width counts not.
    QList<LayoutRow> list = rows();
    // This row stays unticked and is still reported: the check looks at names and not at ticks.
    list[20].name = QStringLiteral("Channel-Program Name?");
    list[21].ticked = true;
    list[21].name = QStringLiteral("Who? me");
    list[22].width = QStringLiteral("(?)");
    dialog_->columsToUse()->setRows(list);
    dialog_->show();
    alert_.answer = 1;  // "I’ll fix it!"
    dialog_->ContiuneButt_Action();
    ASSERT_EQ(alert_.asked.size(), 1);
    EXPECT_TRUE(alert_.asked[0].startsWith(
        QStringLiteral("There are unanswered questions in the Filter Fields list.")));
    // The message ends with the questions in list order, one to a line. The "(?)" in row 22 is
    // missing from it because it is a width.
    EXPECT_TRUE(alert_.asked[0].endsWith(
        QStringLiteral("The missing questions are:\n\nChannel-Program Name?\nWho? me")));
    EXPECT_EQ(alert_.buttons, (QStringList{"Save Anyway", "I’ll fix it!"}));
    // The first answer leaves the window open with its list, so the names can be filled in.
    EXPECT_TRUE(dialog_->isVisible());

    alert_.answer = 2;  // "Save Anyway"
    // The same questions are still open. This time the answer lets the save go on, and canceled
    // stays false.
    dialog_->ContiuneButt_Action();
    EXPECT_FALSE(dialog_->canceled);
    EXPECT_FALSE(dialog_->isVisible());

    dialog_->show();
    EXPECT_EQ(ThemedButtons::plainButtons(*dialog_), QStringList());
    ThemedButtons::click(dialog_->CancelButt());
    // Cancel closes the window as well, so the flag is what tells it from Continue.
    EXPECT_TRUE(dialog_->canceled);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(names()[20], QStringLiteral("Channel-Program Name?"));  // every choice stays
}

TEST_F(LogSaveDialogFixture, TheCategoryChooserFillsAndTicksTheFilterButNeverEmptiesItOnCancel) {
    SaveDialogCategories chooser;
    ScopedSeam<CategoryEditorUi> seam(&chooser);
    dialog_->catFilter()->setText(QStringLiteral("Ads"));
    chooser.answer = QStringLiteral("*cancel");  // also a refused login
    dialog_->catSet_Action();
    // The chooser is opened with the filter's present text, so the user starts from the earlier
    // choice.
    EXPECT_EQ(chooser.shownWith, QStringLiteral("Log:Ads"));
    // "*cancel" is a special answer and not a category: the text must stay, and the box must not
    // be ticked.
    EXPECT_EQ(dialog_->catFilter()->text(), QStringLiteral("Ads"));
    EXPECT_FALSE(dialog_->filterCategories()->isChecked());
    chooser.answer = QStringLiteral("Ads/Jingles");
    dialog_->catSet_Action();
    EXPECT_EQ(dialog_->catFilter()->text(), QStringLiteral("Ads/Jingles"));
    EXPECT_TRUE(dialog_->filterCategories()->isChecked());  // chosen to be left out

    // Stored for the next run only once the field loses the keys.
    dialog_->show();
    dialog_->activateWindow();
    dialog_->catFilter()->setFocus();
    // Focus arrives through the event loop, so the test has to wait for it. Without real focus the
    // field could not lose it below, and nothing would be stored.
    ASSERT_TRUE(waitUntil([&] { return dialog_->catFilter()->hasFocus(); }));
    // A second, short-lived window reads the stored setting as it is built. It is still empty,
    // although the first window already shows the new text.
    EXPECT_EQ(LogSaveDialog().catFilter()->text(), QString());
    dialog_->presets()->setFocus();
    EXPECT_EQ(LogSaveDialog().catFilter()->text(), QStringLiteral("Ads/Jingles"));
    dialog_->hide();
    // An empty answer is a real choice of no categories and clears the field, unlike "*cancel".
    chooser.answer = QString();
    dialog_->catSet_Action();
    EXPECT_EQ(dialog_->catFilter()->text(), QString());
}

// While the chooser is up the dialog is hidden; it comes back and waits for Continue or Cancel.
TEST_F(LogSaveDialogFixture, TheDialogStepsAsideForTheChooserAndComesBack) {
    SaveDialogCategories chooser;
    ScopedSeam<CategoryEditorUi> seam(&chooser);
    chooser.stepsAside = dialog_.get();
    chooser.answer = QStringLiteral("Ads");
    bool backAfterChooser = false;
    // ShowDialog blocks until the dialog is closed, so the click is queued beforehand and runs
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        ThemedButtons::click(dialog_->findChild<ZuPushButton*>(QStringLiteral("catSet")));
    });
    // Once the dialog is up again, Cancel it.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits for both facts: the chooser has been up, and the dialog is visible again.
        // Visibility alone would also be true before the chooser opened and would cancel too
        // early.
        if (!chooser.steppedAside || !dialog_->isVisible()) return;
        // Stopped before the click, so that a later tick cannot press Cancel a second time.
        watch.stop();
        backAfterChooser = true;
        ThemedButtons::click(dialog_->CancelButt());
    });
    watch.start();
    // Returns once the watch timer has pressed Cancel. The category chosen before that is still in
    // the field afterwards, since Cancel leaves the choices as they are.
    dialog_->ShowDialog(nullptr);
    EXPECT_TRUE(chooser.steppedAside);
    EXPECT_TRUE(backAfterChooser);
    EXPECT_TRUE(dialog_->canceled);
    EXPECT_EQ(dialog_->catFilter()->text(), QStringLiteral("Ads"));
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(LogSaveDialogFixture, TickingAnOptionOnDefaultStoresACustomLayout) {
    dialog_->useCRLF()->setChecked(true);
    // The timer's action is called by hand, so the test does not wait for it. The action notices
    // that the options differ from Default and moves the menu to Custom.
    dialog_->Timer1_Action();
    EXPECT_EQ(dialog_->presets()->currentIndex(), custom());
    EXPECT_TRUE(dialog_->useCRLF()->isChecked());  // nothing stored yet: the tick stays
    const QStringList lines = stored().split(u'\r');
    // Lines are separated by a carriage return: one of option flags, one more line, then one for
    // each of the 29 rows, which makes 31.
    ASSERT_EQ(lines.size(), 31);
    // Ten flags of 0 or 1; the second one is the CRLF box that was just ticked.
    EXPECT_EQ(lines[0], QStringLiteral("0100000000"));
    EXPECT_EQ(lines[1], QStringLiteral("0"));
    // Tag, number, tick, name and width, joined by "|,|". The first two differ by one in the
    // default order because the tag counts from 0.
    EXPECT_EQ(lines[2], QStringLiteral("0|,|1|,|True|,|Date|,|(tab)"));
    EXPECT_EQ(lines[30], QStringLiteral("28|,|29|,|False|,|Custom 10|,|0"));

    // Other presets store nothing.
    dialog_->presets()->setCurrentIndex(1);
    dialog_->useCRLF()->setChecked(false);
    dialog_->Timer1_Action();
    // The tick was removed while another preset was chosen, so the stored flags still show it set.
    // Only changes made under Custom or Default may alter the user's layout.
    EXPECT_EQ(stored().split(u'\r')[0], QStringLiteral("0100000000"));
}

TEST_F(LogSaveDialogFixture, TheCustomLayoutIsReadBackInTheNextRun) {
    dialog_->show();
    dialog_->presets()->setCurrentIndex(custom());
    QList<LayoutRow> list = rows();
    // Brings Custom 10 to the top. Its tag stays 28 while renumber() gives it number 1, so the
    // stored row starts with "28|,|1".
    list.move(28, 0);
    list[0].name = QStringLiteral("WXYZ");
    list[0].ticked = true;
    list[0].width = QStringLiteral("(pipe)");
    list[5].ticked = false;
    dialog_->columsToUse()->setRows(list);
    dialog_->columsToUse()->renumber();
    dialog_->aggregateTracks()->setChecked(true);
    dialog_->useDateTimeFormat()->setChecked(true);
    dialog_->dateTimeFormat()->setCurrentIndex(2);
    dialog_->Timer1_Action();  // the next tick stores the layout
    EXPECT_EQ(stored().split(u'\r')[2].toStdString(), "28|,|1|,|True|,|WXYZ|,|(pipe)");
    // A change of letter case alone is not stored; the next other change stores both.
    list[0].name = QStringLiteral("wxyz");
    dialog_->columsToUse()->setRows(list);
    dialog_->columsToUse()->renumber();
    // The layout is compared with the stored one without regard to case, so a change from WXYZ to
    // wxyz looks like no change and the old spelling stays.
    dialog_->Timer1_Action();
    EXPECT_EQ(stored().split(u'\r')[2].toStdString(), "28|,|1|,|True|,|WXYZ|,|(pipe)");
    dialog_->useASCII()->setChecked(true);
    dialog_->Timer1_Action();
    EXPECT_EQ(stored().split(u'\r')[2].toStdString(), "28|,|1|,|True|,|wxyz|,|(pipe)");
    // Taking the tick away again is the change that gets the capital spelling stored; the name
    // alone would not do it.
    dialog_->useASCII()->setChecked(false);
    list[0].name = QStringLiteral("WXYZ");
    dialog_->columsToUse()->setRows(list);
    dialog_->columsToUse()->renumber();
    dialog_->Timer1_Action();
    dialog_->hide();
    const QList<LayoutRow> kept = rows();

    // Shares no state with dialog_ except the stored settings, so what it shows under Custom must
    // have come from there.
    LogSaveDialog next;  // the next program run
    // A new window starts on Default even when a Custom layout is stored; the layout is loaded
    // when Custom is chosen.
    EXPECT_EQ(next.presets()->currentIndex(), 0);
    next.presets()->setCurrentIndex(next.presets()->count() - 1);
    EXPECT_TRUE(next.aggregateTracks()->isChecked());
    EXPECT_TRUE(next.useDateTimeFormat()->isChecked());
    EXPECT_EQ(next.dateTimeFormat()->currentIndex(), 2);
    const QList<LayoutRow> restored = next.columsToUse()->rows();
    ASSERT_EQ(restored.size(), kept.size());
    for (qsizetype r = 0; r < kept.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(restored[r].tag, kept[r].tag);
        EXPECT_EQ(restored[r].number, kept[r].number);
        EXPECT_EQ(restored[r].ticked, kept[r].ticked);
        EXPECT_EQ(restored[r].name, kept[r].name);
        EXPECT_EQ(restored[r].width, kept[r].width);
    }
    // The report finds a field by its tag, so after the move and the new name the first field is
    // still number 28.
    EXPECT_EQ(next.options().fields[0].fieldNumber, 28);
}

TEST_F(LogSaveDialogFixture, AnUnreadableLayoutGivesTheDefaultListButKeepsItsOptions) {
    struct Case {
        const char* name;
        QString text;
        // Whether the option flags are taken over although the rows cannot be read. Flags and rows
        // are judged separately: a bad row line costs the whole list but not the options, while a
        // flag line that is too short restores nothing.
        bool flagsRestored;
    } cases[] = {
        {"four parts", QStringLiteral("1111111111\r2\r0|,|1|,|True|,|Date"), true},
        {"empty tag", QStringLiteral("1111111111\r1\r|,|1|,|True|,|Date|,|(tab)"), true},
        {"short flags", QStringLiteral("1111\r1"), false},
        {"nothing stored", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeLayout(c.text);
        LogSaveDialog window;
        window.presets()->setCurrentIndex(window.presets()->count() - 1);
        // One box stands for the flag line: it is off in a new window, and the ten ones in the
        // text would switch it on.
        EXPECT_EQ(window.useHHMMSS()->isChecked(), c.flagsRestored);
        // One bad row is enough to give up the stored rows, so the list is not a mix of stored and
        // default rows.
        EXPECT_EQ(window.columsToUse()->rows().size(), 29);
        EXPECT_EQ(window.columsToUse()->rows()[0].name, QStringLiteral("Date"));
        EXPECT_EQ(window.columsToUse()->rows()[19].name, QStringLiteral("Custom 1"));
    }
    // More row lines than rows: the first ones are taken, the rest ignored.
    QStringList lines{QStringLiteral("0000000000"), QStringLiteral("0")};
    // Builds 31 row lines for a list of 29. The first arg fills both places of %1, the tag and the
    // name, and the second fills the number.
    for (int r = 0; r < 31; ++r)
        lines << QStringLiteral("%1|,|%2|,|False|,|row %1|,|0").arg(r).arg(r + 1);
    storeLayout(lines.join(u'\r'));
    LogSaveDialog window;
    window.presets()->setCurrentIndex(window.presets()->count() - 1);
    EXPECT_EQ(window.columsToUse()->rows().size(), 29);
    // The last row is "row 28", so the lines for 29 and 30 were passed over and did not make the
    // whole layout unreadable.
    EXPECT_EQ(window.columsToUse()->rows()[28].name, QStringLiteral("row 28"));
}

TEST_F(LogSaveDialogFixture, AReportFromTheWindowsChoicesMatchesItsGoldenFile) {
    const QLocale before;
    // The default locale can affect how dates and numbers are written. Fixing it makes the report
    // match its golden file on a machine set to another language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        int preset;
        const char* golden;
    } cases[] = {{0, "default.tsv"},
                 {1, "bmi.EMR"},
                 {2, "npr-playlist.txt"},
                 {3, "npr-syndicated.txt"},
                 {4, "soundexchange.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The same window serves all five presets, so an option left over from the one before
        // would show up as a difference in the next report.
        dialog_->presets()->setCurrentIndex(c.preset);
        // The filter text is set for Default too. It takes effect only where the preset ticks the
        // category box, which Default does not.
        dialog_->catFilter()->setText(QStringLiteral("commercials"));
        const QByteArray report = reports::writeReport(reporttest::reportDay(), dialog_->options(),
                                                       reporttest::reportContext());
        QFile golden(QStringLiteral(KELVARA_FIXTURES_DIR "/reports/") +
                     QString::fromUtf8(c.golden));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        // Compared as plain bytes, so line endings, letter case and encoding have to match along
        // with the text.
        EXPECT_EQ(report.toStdString(), golden.readAll().toStdString());
    }
    QLocale::setDefault(before);
}

}  // namespace
