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
#include "tools/wait1.h"

using tagreimport::Field;

namespace {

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
    // Tab runs down the field boxes, then to Cancel and Process, and last to the selection box.
    setTabOrder(EndTime(), cancel_);
    setTabOrder(cancel_, process_);
    setTabOrder(process_, onlySelected_);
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
    go = true;
    hide();
}

void tagImport::Cancel_Action() {
    go = false;
    hide();
}

// Each entry is written as soon as it is read, so a Cancel keeps the entries treated. The
// finishing steps run however the walk ended: the library is marked changed, the category
// rotations are rebuilt, the lists redrawn and the wait window hidden. The library is not
// saved here; its ordinary saving takes the changes.
void tagImport::processTracks() {
    wait1& wait = wait1::instance();
    wait.ShowMeWithCancel();
    HideWait hideWait{wait};
    catchAll("tagImport.processTracks", [this, &wait] {
        if (!zuDbMod::hasZuData()) return;
        zuDb& db = zuDbMod::zuData();
        ZuListModel* list = Seam<LibraryToolsHost>::get().leftPaneList();
        const std::vector<zuDbData::Index> records =
            list ? runList(*list) : std::vector<zuDbData::Index>{};
        tagreimport::reimport(
            db, records, choices(), readTags,
            [&wait](std::size_t e, std::size_t n) { return waitStep(wait, e, n); });
        db.libraryChanged(true);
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
