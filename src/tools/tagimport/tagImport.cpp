#include "tools/tagimport/tagImport.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/wait1.h"

using tagreimport::Field;

namespace {

constexpr std::int64_t kAlertOK = 2;
constexpr std::size_t kProgressStep = 10;

bool startsTicked(Field f) {
    return f != Field::Genre && f != Field::Bitrate && f != Field::EndTime;
}

// One main-loop pass per entry, "p of n" at every tenth, and the Cancel test.
bool waitStep(wait1& wait, std::size_t entry, std::size_t count) {
    Seam<LibraryToolsHost>::get().mainloop();
    if (wait.cancelPressed(true)) return false;
    if (entry % kProgressStep == 0)
        wait.updateProgress(QStringLiteral("%1 of %2").arg(entry).arg(count));
    return true;
}

struct HideWait {
    wait1& w;
    ~HideWait() { w.hideme(); }
};

}  // namespace

tagImport::tagImport(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TR::TRImportID3_AACTags());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(308, 584);
    auto* rows = new QVBoxLayout(this);
    auto* description = new QLabel(TR::TRImportTagsText(), this);
    description->setWordWrap(true);
    rows->addWidget(description);
    for (std::size_t i = 0; i < tagreimport::kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        boxes_[i] = new QCheckBox(tagreimport::fieldName(field), this);
        boxes_[i]->setChecked(startsTicked(field));
        rows->addWidget(boxes_[i]);
    }
    fieldBox(Field::Bitrate)
        ->setToolTip(
            QStringLiteral("Importing bitrates will significantly increase the time to process."));
    fieldBox(Field::EndTime)
        ->setToolTip(
            QStringLiteral("Importing durations will significantly increase the time to process."));
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    rows->addWidget(separator);
    onlySelected_ = new QCheckBox(QStringLiteral("Process selected tracks only"), this);
    rows->addWidget(onlySelected_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(TR::TRCancel(), this);
    process_ = new QPushButton(TR::TRProcess(), this);
    for (QPushButton* b : {cancel_, process_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    rows->addLayout(buttons);
    connect(process_, &QPushButton::clicked, this,
            [this] { catchAll("tagImport.Process", [this] { Process_Action(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("tagImport.Cancel", [this] { Cancel_Action(); }); });
}

tagreimport::Choices tagImport::choices() const {
    tagreimport::Choices c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = boxes_[i]->isChecked();
    return c;
}

std::vector<zuDbData::Index> tagImport::runList(ZuListModel& list) const {
    std::vector<zuDbData::Index> records;
    const int count = list.listCount;
    for (int row = 1; row <= count; ++row)
        if (!onlySelected_->isChecked() || list.Selected(row))
            records.push_back(list.recordAt(row));
    return records;
}

void tagImport::Process_Action() {
    plan_.clear();
    ZuListModel* list = Seam<LibraryToolsHost>::get().leftPaneList();
    std::size_t entries = 0;
    if (list && zuDbMod::hasZuData()) {
        const std::vector<zuDbData::Index> records = runList(*list);
        entries = records.size();
        wait1& wait = wait1::instance();
        wait.ShowMeWithCancel();
        HideWait hideWait{wait};
        plan_ = tagreimport::planChanges(
            zuDbMod::zuData(), records, choices(), readTags,
            [&wait](std::size_t e, std::size_t n) { return waitStep(wait, e, n); });
        if (wait.cancelled()) {
            plan_.clear();
            return;
        }
    }
    const QString message = tagreimport::describePlan(plan_, entries) + QStringLiteral("\n\n") +
                            TR::TRAreYouSureYouWantToContinue_() + QStringLiteral(" ") +
                            QStringLiteral("The library backup keeps the fields as they were.");
    if (Seam<encodedecode::AlertService>::get().dialog(message, 0, TR::TROK(), QString(), false) !=
        kAlertOK)
        return;
    go = true;
    hide();
}

void tagImport::Cancel_Action() {
    go = false;
    plan_.clear();
    hide();
}

// The finishing steps run however the writing ended: the category rotations are rebuilt,
// the lists redrawn and the wait window hidden.
void tagImport::processTracks() {
    wait1& wait = wait1::instance();
    wait.ShowMeWithCancel();
    HideWait hideWait{wait};
    catchAll("tagImport.processTracks", [this, &wait] {
        if (!zuDbMod::hasZuData() || plan_.empty()) return;
        zuDb& db = zuDbMod::zuData();
        // Unsaved edits made before the run go to the database first, so that the next save
        // keeps the library as it stood before the run as its backup.
        if (db.libraryChanged()) db.saveDatabase();
        tagreimport::applyChanges(
            db, plan_, [&wait](std::size_t e, std::size_t n) { return waitStep(wait, e, n); });
        db.shoeboxRefresh();
        db.updateCatLists();
    });
    Seam<LibraryToolsHost>::get().redrawTrackLists();
}

void tagImport::dialog() {
    go = false;
    exec();
    if (go) processTracks();
    close();
}

void tagImport::openAndRun() {
    tagImport window;
    window.dialog();
}
