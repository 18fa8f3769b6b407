// The tag import window: its boxes start as they should on every new window, the slow
// fields warn when ticked, the description follows "Process selected tracks only", and only
// Process sets `go`.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/UiServices.h"
#include "platform/Seam.h"
#include "tools/tagimport/tagImport.h"

namespace {

// Drives the real tag import window through its own widgets, while a recording double takes the
// place of the sheet service and turns each warning into a string to compare. Tests change the
// boxes on a window not yet shown, then run it modally and press a button from a timer. The window
// from tagImport::instance() is shared and goes away when dialog() ends, so each test finishes
// with that call; otherwise the next one would start from its leftover ticks.
class SheetDouble final : public encodedecode::DialogServiceDefaults {
  public:
    void OKDialogSheet(QWidget*, const QString& message) override { sheets << message; }
    QStringList sheets;
};

// Counts questions so that a test can show none was put. The using line keeps the base's other
// dialog overloads visible, which the override would otherwise hide.
class CountingAlert final : public encodedecode::AlertServiceDefaults {
  public:
    std::int64_t dialog(const QString&, int, const QString&, const QString&, bool) override {
        ++asked;
        return answer;
    }
    using encodedecode::AlertServiceDefaults::dialog;
    int asked = 0;
    std::int64_t answer = 1;
};

class TagImportWindow : public ::testing::Test {
  protected:
    // The seam holds a bare pointer to the member `sheets`, so TearDown takes it out while the
    // fixture still exists.
    void SetUp() override { Seam<encodedecode::DialogService>::install(&sheets); }
    void TearDown() override { Seam<encodedecode::DialogService>::install(nullptr); }
    // Runs the window's modal showing and presses `button` once it is up.
    void runPressing(const std::function<QPushButton*(tagImport&)>& button) {
        tagImport& w = tagImport::instance();
        // The click is queued before dialog() because that call returns only once the window has
        // ended. The button is looked up when the timer fires, from a copy of the callable.
        QTimer::singleShot(0, &w, [&w, button] { button(w)->click(); });
        w.dialog();
    }
    SheetDouble sheets;
};

TEST_F(TagImportWindow, StartsWithThePlainFieldsTickedEveryTime) {
    for (int use = 0; use < 2; ++use) {
        // Fetched anew in each pass, since the dialog() at the end of the first pass gets rid of
        // the window this reference named.
        tagImport& w = tagImport::instance();
        for (QCheckBox* b : {w.titleTag(), w.artistTag(), w.albumTag(), w.GenreTag(), w.yearTag(),
                             w.commentsTag(), w.volumeTag(), w.bpmTag(), w.composerTag(),
                             w.lyricistTag(), w.publisherTag(), w.recordIDTag()})
            EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        for (QCheckBox* b : {w.bitrateTag(), w.EndTime(), w.onlySelected()})
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        // Ticks two boxes that start off, so the second pass fails if their state outlives the
        // window.
        w.EndTime()->setChecked(true);
        w.onlySelected()->setChecked(true);
        runPressing([](tagImport& t) { return t.Cancel(); });
    }
}

// The next widget Tab reaches from `w`.
QWidget* nextTab(QWidget* w) {
    // The search starts at the successor, so `w` itself comes back only after a full circle with
    // no other Tab stop. Only the focus policy is tested, which lets it work before the window is
    // shown.
    QWidget* at = w->nextInFocusChain();
    while (at != w && !(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
    return at;
}

// Tab runs down the fields in their order, then Cancel, Process and the selection box.
TEST_F(TagImportWindow, TabGoesDownTheFieldsThenTheButtonsThenTheSelectionBox) {
    tagImport& w = tagImport::instance();
    const std::vector<QWidget*> order = {
        w.titleTag(),     w.artistTag(),   w.albumTag(),   w.GenreTag(),    w.yearTag(),
        w.commentsTag(),  w.volumeTag(),   w.bpmTag(),     w.composerTag(), w.lyricistTag(),
        w.publisherTag(), w.recordIDTag(), w.bitrateTag(), w.EndTime(),     w.Cancel(),
        w.Process(),      w.onlySelected()};
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(nextTab(order[i - 1]), order[i]) << order[i - 1]->objectName().toStdString();
    runPressing([](tagImport& t) { return t.Cancel(); });
}

TEST_F(TagImportWindow, SlowFieldsWarnWhenTicked) {
    tagImport& w = tagImport::instance();
    w.EndTime()->setChecked(true);
    // Unticking must add no sheet: three changes here give exactly two warnings.
    w.EndTime()->setChecked(false);
    w.bitrateTag()->setChecked(true);
    EXPECT_EQ(sheets.sheets,
              QStringList({"Warning: Importing durations will significantly increase the time to "
                           "process.",
                           "Warning: Importing bitrates will significantly increase the time to "
                           "process."}));
    EXPECT_TRUE(w.bitrateTag()->isChecked());
    runPressing([](tagImport& t) { return t.Cancel(); });
}

TEST_F(TagImportWindow, DescriptionNamesSelectedTracksOnce) {
    tagImport& w = tagImport::instance();
    const QString plain = w.dialogDescription()->text();
    // The second round would catch a description that is not fully restored, or one in which
    // "selected" piles up.
    for (int i = 0; i < 2; ++i) {
        w.onlySelected()->setChecked(true);
        EXPECT_TRUE(w.dialogDescription()->text().contains("Each selected track currently"));
        EXPECT_EQ(w.dialogDescription()->text().count("selected"), 1);
        w.onlySelected()->setChecked(false);
        EXPECT_EQ(w.dialogDescription()->text(), plain);
    }
    runPressing([](tagImport& t) { return t.Cancel(); });
}

// Process sets `go` and hides at once, with no question; Cancel runs nothing.
TEST_F(TagImportWindow, ProcessSetsGoAndHidesAtOnceAndEveryOpeningStartsAfresh) {
    CountingAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};
    runPressing([](tagImport& t) { return t.Cancel(); });
    EXPECT_FALSE(tagImport::exists());

    tagImport& w = tagImport::instance();
    EXPECT_FALSE(w.Process()->isDefault());
    EXPECT_FALSE(w.Process()->autoDefault());
    bool hidden = false;
    // The result is taken inside the callback, straight after the click and before dialog()
    // returns, so it shows that the click itself hid the window. Afterwards `w` must not be used,
    // as the window no longer exists.
    QTimer::singleShot(0, &w, [&w, &hidden] {
        w.Process()->click();
        hidden = w.go && !w.isVisible();
    });
    w.dialog();
    EXPECT_TRUE(hidden);
    EXPECT_EQ(alert.asked, 0);
    EXPECT_FALSE(tagImport::exists());
}

}  // namespace
