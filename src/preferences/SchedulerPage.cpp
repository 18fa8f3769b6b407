#include "preferences/SchedulerPage.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/scheduler/SchedulerPage.h"
#include "preferences/PreferencePage.h"
#include "preferences/SchedulerWindowAccess.h"

namespace prefs {

namespace {

constexpr AnchorLayout::Locks kRB = AnchorLayout::Right | AnchorLayout::Bottom;
constexpr AnchorLayout::Locks kLB = AnchorLayout::Left | AnchorLayout::Bottom;

QPushButton* button(QPushButton* b, const QString& caption, bool enabled, bool small = false) {
    b->setText(caption);
    b->setEnabled(enabled);
    if (small) b->setFont(smallSystemFont());
    return b;
}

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

struct SampleRow {
    const char* category;
    const char* rotation;
    const char* time;
};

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

SchedulerPage::SchedulerPage(PreferencePage& page) : QObject(&page) {
    categories_ = listBox(
        page.make<QTreeWidget>("categories", {20, 44, 205, 248},
                               AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Bottom),
        {TR::TRCategory(), TR::TRCount(), {}});
    // One line until the first refresh of the categories.
    categories_->addTopLevelItem(new QTreeWidgetItem({TR::TRCategory(), TR::TRCount()}));
    categories_->setColumnWidth(0, 205 * 3 / 4);
    categories_->setColumnHidden(2, true);
    categories_->setHeaderHidden(true);
    schedule_ = listBox(page.make<QTreeWidget>("schedule", {245, 44, 331, 248}, kLTRB),
                        {QStringLiteral("#"),
                         TR::TRCategory() + u'/' + TR::TRTrack(),
                         TR::TRRotation(),
                         TR::TRTime(),
                         {}});
    const int width = 331;
    schedule_->setColumnWidth(0, width * 12 / 100);
    schedule_->setColumnWidth(1, width * 57 / 100);
    schedule_->setColumnWidth(2, width * 19 / 100);
    schedule_->setColumnHidden(4, true);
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
    QFont nine = smallSystemFont();
    nine.setPointSize(9);
    autoloadSet_->setFont(nine);
    scheduleNow_ = button(page.make<QPushButton>("ScheduleNow", {245, 370, 115, 20}, kRB),
                          TR::TRScheduleNow(), false);
    open_ =
        button(page.make<QPushButton>("openSchedule", {444, 370, 60, 20}, kRB), TR::TROpen(), true);
    save_ = button(page.make<QPushButton>("saveSchedule", {516, 370, 60, 20}, kRB), TR::TRSave(),
                   false);
    save_->setDefault(true);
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
    connectToSchedulerWindow();
}

void SchedulerPage::showSampleRows() {
    categories_->clear();
    for (const SampleCategory& c : kSampleCategories)
        categories_->addTopLevelItem(new QTreeWidgetItem(
            {QString::fromLatin1(c.name), QString::fromLatin1(c.count), QString()}));
    schedule_->clear();
    int number = 0;
    for (const SampleRow& r : kSampleSchedule)
        schedule_->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(++number), QString::fromLatin1(r.category),
             QString::fromLatin1(r.rotation), QString::fromLatin1(r.time), QString()}));
    // The same text in every language: the sample is a fixed picture.
    length_->setText(QStringLiteral("Approx. Length: 60:49"));
}

void SchedulerPage::connectToSchedulerWindow() {
    // Each button is the scheduler window's own: the one window opens and its button acts.
    const auto forward = [this](QAbstractButton* button,
                                QAbstractButton* (*target)(::SchedulerPage&)) {
        connect(button, &QAbstractButton::clicked, this, [button, target] {
            catchAll("zaRorur.Scheduler.Action", [&] {
                ::SchedulerPage* page = Seam<SchedulerWindowAccess>::get().showSchedulerWindow();
                if (!page) return;
                QAbstractButton* own = target(*page);
                if (!own->isCheckable())
                    own->click();
                else if (own->isChecked() != button->isChecked())
                    own->click();  // its handler stores the choice
                if (button->isCheckable()) button->setChecked(own->isChecked());
            });
        });
    };
    forward(open_, [](::SchedulerPage& p) -> QAbstractButton* { return p.openSchedule(); });
    forward(new_, [](::SchedulerPage& p) -> QAbstractButton* { return p.schedulerNew(); });
    forward(addTrack_, [](::SchedulerPage& p) -> QAbstractButton* { return p.AddTrack(); });
    forward(addBreak_, [](::SchedulerPage& p) -> QAbstractButton* { return p.AddBreak(); });
    forward(addUrl_, [](::SchedulerPage& p) -> QAbstractButton* { return p.AddURL(); });
    forward(categorySettings_,
            [](::SchedulerPage& p) -> QAbstractButton* { return p.CategorySettingsButt(); });
    forward(loop_, [](::SchedulerPage& p) -> QAbstractButton* { return p.LoopPlaylist(); });
}

}  // namespace prefs
