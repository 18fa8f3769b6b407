#include "tools/tagimport/tagImport.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/libtools/LibraryRunBackup.h"
#include "tools/wait1.h"

using tagreimport::Field;

namespace {

constexpr std::int64_t kAlertOK = 2;
constexpr std::size_t kProgressStep = 10;

// The two slow fields start clear.
bool startsTicked(Field f) { return f != Field::Bitrate && f != Field::EndTime; }

// The boxes' names, in the fields' order.
constexpr const char* kBoxNames[tagreimport::kFieldCount] = {
    "titleTag",     "artistTag",   "albumTag",   "GenreTag",    "yearTag",
    "commentsTag",  "volumeTag",   "bpmTag",     "composerTag", "lyricistTag",
    "publisherTag", "recordIDTag", "bitrateTag", "EndTime"};

QPointer<tagImport>& one() {
    static QPointer<tagImport> window;
    return window;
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

tagImport& tagImport::instance() {
    if (!one()) one() = new tagImport(Seam<LibraryToolsHost>::get().window());
    return *one();
}

bool tagImport::exists() { return !one().isNull(); }

QString tagImport::descriptionFor(bool onlySelected) {
    QString text = TR::TRImportTagsText();
    if (!onlySelected) return text;
    const QString word = TR::TRTrack();
    const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
    if (at >= 0 && !word.isEmpty())
        text.replace(at, word.size(), QStringLiteral("selected ") + word.toLower());
    return text;
}

tagImport::tagImport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("tagImport"));
    setWindowTitle(TR::TRImportID3_AACTags());
    setModal(true);
    setFixedSize(308, 584);
    description_ = new QLabel(TR::TRImportTagsText(), this);
    description_->setObjectName(QStringLiteral("dialogDescription"));
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setGeometry(20, 14, 268, 67);
    // The field boxes from the top, 28 points apart.
    int top = 93;
    for (std::size_t i = 0; i < tagreimport::kFieldCount; ++i, top += 28) {
        const auto field = static_cast<Field>(i);
        boxes_[i] = new QCheckBox(tagreimport::fieldName(field), this);
        boxes_[i]->setObjectName(QLatin1String(kBoxNames[i]));
        boxes_[i]->setGeometry(20, top, 250, 20);
        boxes_[i]->setChecked(startsTicked(field));
    }
    bitrateTag()->setToolTip(
        QStringLiteral("Importing bitrates will significantly increase the time to process."));
    EndTime()->setToolTip(
        QStringLiteral("Importing durations will significantly increase the time to process."));
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(0, 489, 308, 4);
    onlySelected_ = new QCheckBox(QStringLiteral("Process selected tracks only"), this);
    onlySelected_->setObjectName(QStringLiteral("onlySelected"));
    onlySelected_->setGeometry(20, 505, 268, 20);
    cancel_ = new QPushButton(TR::TRCancel(), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setGeometry(116, 544, 80, 20);
    process_ = new QPushButton(TR::TRProcess(), this);
    process_->setObjectName(QStringLiteral("Process"));
    process_->setGeometry(208, 544, 80, 20);
    // Return presses neither button: Process is not the default.
    for (QPushButton* b : {cancel_, process_}) b->setAutoDefault(false);
    // The handlers come after the initial states, so those raise none.
    connect(process_, &QPushButton::clicked, this,
            [this] { catchAll("tagImport.Process", [this] { Process_Action(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("tagImport.Cancel", [this] { Cancel_Action(); }); });
    for (QCheckBox* b : {bitrateTag(), EndTime()})
        connect(b, &QCheckBox::toggled, this, [this, b] {
            catchAll(b == EndTime() ? "tagImport.EndTime.Action" : "tagImport.bitrateTag.Action",
                     [this, b] { warnWhenTicked(b); });
        });
    connect(onlySelected_, &QCheckBox::toggled, this, [this](bool on) {
        catchAll("tagImport.onlySelected.Action",
                 [this, on] { description_->setText(descriptionFor(on)); });
    });
}

void tagImport::warnWhenTicked(QCheckBox* box) {
    if (!box->isChecked()) return;
    Seam<encodedecode::DialogService>::get().OKDialogSheet(
        this, TR::TRWarning() + QStringLiteral(": ") + box->toolTip());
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
    QString backup;
    if (list && zuDbMod::hasZuData()) {
        backup = librarybackup::backupNote(zuDbMod::zuData(), QStringLiteral("fields"));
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
                            TR::TRAreYouSureYouWantToContinue_() +
                            (backup.isEmpty() ? QString() : u' ' + backup);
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
        if (!librarybackup::saveBeforeRun(db)) return;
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
    // The single instance goes, so that the next opening starts afresh.
    if (one() == this) {
        one().clear();
        deleteLater();
    }
}
