#include "preferences/SchedulerPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerCategoryModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "preferences/PreferencePage.h"
#include "preferences/SchedulerWindowAccess.h"

namespace prefs {

namespace {

// Locks for the controls along the lower right and lower left of the page, which go with those
// edges when the window is resized.
constexpr AnchorLayout::Locks kRB = AnchorLayout::Right | AnchorLayout::Bottom;
constexpr AnchorLayout::Locks kLB = AnchorLayout::Left | AnchorLayout::Bottom;

// Returns the button it was given, so that making, captioning and storing it fit in one
// expression.
QPushButton* button(QPushButton* b, const QString& caption, bool enabled, bool small = false) {
    b->setText(caption);
    b->setEnabled(enabled);
    if (small) b->setFont(smallSystemFont());
    return b;
}

// The number of headings sets the number of columns. An empty heading at the end stands for a
// column that the constructor hides.
QTreeWidget* listBox(QTreeWidget* list, const QStringList& headings) {
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFont(smallSystemFont());
    return list;
}

struct SampleCategory {
    const char* name;
    const char* count;
};

constexpr SampleCategory kSampleCategories[] = {
    {"A Heavy", "5"}, {"B Medium", "10"},     {"C Current", "13"},       {"D Light", "10"},
    {"E New", "10"},  {"R Recurrent", "110"}, {"R2 Recurrent 2", "250"}, {"G Gold", "400"},
    {"H Hold", "10"}, {"S Spice", "70"},      {"Jingles", "3"},          {"Sweepers", "7"},
};

// The texts are shown unchanged. The line number is not kept here but counted while the rows are
// filled in.
struct SampleRow {
    const char* category;
    const char* rotation;
    const char* time;
};

// Each category named here also appears in kSampleCategories. Rows may repeat, as a category comes
// round again in a schedule.
constexpr SampleRow kSampleSchedule[] = {
    {"A Heavy", "2:30", "4:04"},   {"R Recurrent", "2.3 Days", "3:52"},
    {"B Medium", "3:22", "4:16"},  {"G Gold", "8.3 Days", "4:11"},
    {"C Current", "4:17", "4:02"}, {"S Spice", "2.9 Days", "3:36"},
    {"D Light", "5:05", "3:47"},   {"R2 Recurrent 2", "5.2 Days", "3:52"},
    {"B Medium", "3:22", "4:16"},  {"A Heavy", "2:30", "4:04"},
    {"E New", "10:14", "4:16"},    {"G Gold", "8.3 Days", "4:11"},
    {"C Current", "4:17", "4:02"}, {"R Recurrent", "2.3 Days", "3:52"},
    {"B Medium", "3:22", "4:16"},  {"D Light", "5:05", "3:47"},
    {"C Current", "4:17", "4:02"}, {"R2 Recurrent 2", "5.2 Days", "3:52"},
};

}  // namespace

SchedulerPage::SchedulerPage(PreferencePage& page) : QObject(&page), page_(page) {
    auto* categories = listBox(
        page.make<QTreeWidget>("categories", {20, 44, 205, 248},
                               AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Bottom),
        {TR::TRCategory(), TR::TRCount(), {}});
    // One line until the first refresh of the categories.
    categories->addTopLevelItem(new QTreeWidgetItem({TR::TRCategory(), TR::TRCount()}));
    // Whole-number arithmetic, so the multiplication comes first: 615 / 4 gives 153, while 3 / 4
    // by itself would give 0.
    categories->setColumnWidth(0, 205 * 3 / 4);
    categories->setColumnHidden(2, true);
    // The headings are off at first, which is why the single line above repeats them; showHeadings
    // can turn them on.
    categories->setHeaderHidden(true);
    categories_ = categories;
    auto* schedule = listBox(page.make<QTreeWidget>("schedule", {245, 44, 331, 248}, kLTRB),
                             {QStringLiteral("#"),
                              TR::TRCategory() + u'/' + TR::TRTrack(),
                              TR::TRRotation(),
                              TR::TRTime(),
                              {}});
    // The columns get 39, 188 and 62 of the 331 points, rounded down, which leaves about 42 for
    // the time column.
    const int width = 331;
    schedule->setColumnWidth(0, width * 12 / 100);
    schedule->setColumnWidth(1, width * 57 / 100);
    schedule->setColumnWidth(2, width * 19 / 100);
    schedule->setColumnHidden(4, true);
    schedule_ = schedule;
    categorySettings_ =
        button(page.make<QPushButton>("CategorySettingsButt", {20, 301, 120, 20}, kLB),
               TR::TRCategorySettings_ell(), true, true);
    loop_ = page.make<QCheckBox>("LoopPlaylist", {20, 329, 220, 20}, kLB);
    loop_->setText(TR::TRLoopPlaylistSchedule());
    loop_->setFont(smallSystemFont());
    loop_->setChecked(true);
    autoload_ =
        page.make<QCheckBox>("autoloadenable", {20, 354, 213, 20},
                             AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom);
    autoload_->setText(TR::TRAuto_LoadPlaylistWhenThisEnds());
    autoload_->setFont(smallSystemFont());
    autoload_->setEnabled(false);
    autoloadSet_ = button(page.make<QPushButton>("autoloadplaylistSet", {39, 376, 27, 19}, kLB),
                          TR::TRSet(), false);
    // This button has a smaller font than the others, so button() is called without `small` and
    // the font is set here.
    QFont nine = smallSystemFont();
    nine.setPointSize(9);
    autoloadSet_->setFont(nine);
    scheduleNow_ = button(page.make<QPushButton>("ScheduleNow", {245, 370, 115, 20}, kRB),
                          TR::TRScheduleNow(), false);
    open_ =
        button(page.make<QPushButton>("openSchedule", {444, 370, 60, 20}, kRB), TR::TROpen(), true);
    save_ = button(page.make<QPushButton>("saveSchedule", {516, 370, 60, 20}, kRB), TR::TRSave(),
                   false);
    // holdTheSchedule carries this over, so Save stays the default button after the swap.
    save_->setDefault(true);
    // No member keeps this label, because the schedule has no control to put in its place.
    page.make<QLabel>("SchedulerStaticText1", {20, 20, 205, 20})->setText(TR::TRCategories());
    heading_ = page.make<QLabel>("ScheduleHeading", {245, 20, 331, 20});
    heading_->setText(TR::TRPlaylistSchedule());
    length_ = page.make<QLabel>("Approxlength", {247, 301, 150, 20}, kLB);
    length_->setText(QStringLiteral("Approx. Length: 0:00"));
    length_->setFont(smallSystemFont());
    autoloadDisplay_ =
        page.make<QLabel>("autoloadplaylistdisplay", {71, 375, 162, 20},
                          AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom);
    autoloadDisplay_->setText(TR::TRNoneSelected());
    autoloadDisplay_->setFont(smallSystemFont());
    setLabelActive(autoloadDisplay_, false);
    addUrl_ = button(page.make<QPushButton>("AddURL", {493, 329, 83, 20}, kRB), TR::TRInsertURL(),
                     true, true);
    addBreak_ = button(page.make<QPushButton>("AddBreak", {493, 301, 83, 20}, kRB),
                       TR::TRInsertBreak(), true, true);
    addTrack_ = button(page.make<QPushButton>("AddTrack", {404, 301, 83, 20}, kRB),
                       TR::TRInsertTrack(), true, true);
    new_ =
        button(page.make<QPushButton>("schedulerNew", {373, 370, 60, 20}, kRB), TR::TRNew(), true);
    holdTheSchedule();
}

// Each stand-in gives way to the schedule's own control, which takes its place, name, locks
// and font. The schedule's page itself stays on the page, hidden, so that what it asks
// stands over the preferences window.
bool SchedulerPage::holdTheSchedule() {
    if (held_) return true;
    ::SchedulerPage* one = Seam<SchedulerWindowAccess>::get().schedulePage();
    // Nothing has been changed at this point, so a later call can start afresh.
    if (!one) return false;
    held_ = one;
    // As its Qt parent, the page now also deletes the schedule page when it goes itself.
    one->setParent(&page_);
    // A child hidden explicitly stays hidden when its parent is shown, so only the controls taken
    // out of it appear.
    one->hide();
    const auto take = [this](auto*& standIn, auto* own) {
        own->setFont(standIn->font());
        // Both casts give null for lists, labels and check boxes, which have no default mark to
        // carry over.
        if (auto* b = qobject_cast<QPushButton*>(standIn))
            if (auto* o = qobject_cast<QPushButton*>(own)) o->setDefault(b->isDefault());
        page_.replace(standIn, own);
        standIn = own;
    };
    QAbstractItemView* categories = one->categories();
    QAbstractItemView* schedule = one->schedule();
    take(categories_, categories);
    take(schedule_, schedule);
    take(categorySettings_, one->CategorySettingsButt());
    take(loop_, one->LoopPlaylist());
    take(autoload_, one->autoloadenable());
    take(autoloadSet_, one->autoloadplaylistSet());
    take(scheduleNow_, one->ScheduleNow());
    take(open_, one->openSchedule());
    take(save_, one->saveSchedule());
    take(new_, one->schedulerNew());
    take(addUrl_, one->AddURL());
    take(addTrack_, one->AddTrack());
    take(addBreak_, one->AddBreak());
    take(heading_, one->ScheduleHeading());
    take(length_, one->Approxlength());
    take(autoloadDisplay_, one->autoloadplaylistdisplay());
    // The lists' columns follow their width as the window grows: the viewports', which take
    // their new size after the list's own resize event.
    for (QAbstractItemView* list : {categories_, schedule_})
        list->viewport()->installEventFilter(this);
    // Fitted once now, without waiting for the next resize to reach the filter.
    one->fitColumns();
    return true;
}

void SchedulerPage::pageShown() {
    if (holdTheSchedule()) held_->pageShown();
}

// Tries both kinds of view, as the lists are tree widgets before the swap and may be tables after
// it. The cast that does not fit gives null and is passed over.
void SchedulerPage::showHeadings(bool shown) {
    for (QAbstractItemView* list : {categories_, schedule_}) {
        if (auto* tree = qobject_cast<QTreeWidget*>(list)) tree->setHeaderHidden(!shown);
        if (auto* table = qobject_cast<QTableView*>(list))
            table->horizontalHeader()->setVisible(shown);
    }
}

// The schedule list answers for both, since showHeadings sets them together. isHidden is asked
// rather than isVisible, which would also be false whenever the window itself is not shown.
bool SchedulerPage::headingsShown() const {
    if (auto* tree = qobject_cast<QTreeWidget*>(schedule_)) return !tree->isHeaderHidden();
    if (auto* table = qobject_cast<QTableView*>(schedule_))
        return !table->horizontalHeader()->isHidden();
    return false;
}

// The filter is installed on the two viewports during the swap. Qt sends the resize event after
// the new size is set, so fitColumns can already measure it.
bool SchedulerPage::eventFilter(QObject* watched, QEvent* event) {
    if (held_ && event->type() == QEvent::Resize &&
        (watched == categories_->viewport() || watched == schedule_->viewport()))
        held_->fitColumns();
    // The base class returns false, so the viewport still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void SchedulerPage::showSampleRows() {
    if (held_) {
        std::vector<ScheduleCategoryEntry> entries;
        for (const SampleCategory& c : kSampleCategories)
            entries.push_back({QString::fromLatin1(c.name), QByteArray(c.count).toLongLong(), 0});
        held_->categoryRows().setEntries(std::move(entries));
        ScheduleRows rows;
        // Raised before use, so the 18 rows are numbered 1 to 18.
        int number = 0;
        for (const SampleRow& r : kSampleSchedule)
            rows.push_back({QString::number(++number),
                            QString::fromLatin1(r.category),
                            QString::fromLatin1(r.rotation),
                            QString::fromLatin1(r.time),
                            {}});
        held_->rows().setRows(std::move(rows));
    } else {
        // These casts hold only while held_ is null, when both members still point to the tree
        // widgets made in the constructor.
        auto* categories = static_cast<QTreeWidget*>(categories_);
        auto* schedule = static_cast<QTreeWidget*>(schedule_);
        // Also removes the single heading line the constructor put in.
        categories->clear();
        for (const SampleCategory& c : kSampleCategories)
            categories->addTopLevelItem(new QTreeWidgetItem(
                {QString::fromLatin1(c.name), QString::fromLatin1(c.count), QString()}));
        schedule->clear();
        int number = 0;
        for (const SampleRow& r : kSampleSchedule)
            schedule->addTopLevelItem(new QTreeWidgetItem(
                {QString::number(++number), QString::fromLatin1(r.category),
                 QString::fromLatin1(r.rotation), QString::fromLatin1(r.time), QString()}));
    }
    // The same text in every language: the sample is a fixed picture.
    length_->setText(QStringLiteral("Approx. Length: 60:49"));
}

}  // namespace prefs
