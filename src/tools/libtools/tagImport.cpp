/*
 * Lets the user pick which tag fields to import and then hands the open choices to an installed
 * step. A caller gets the window from instance() and runs dialog(), which blocks in exec() until a
 * button handler sets `go` and hides the window. The step then reads the boxes from the window
 * itself, so it has to run before the window is given up for deletion. setProcessTracks must come
 * before the window is made, because the constructor decides once whether Process is enabled.
 */
#include "tools/libtools/tagImport.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "tools/libtools/LibraryToolsHost.h"

namespace {

// The guarded pointer turns null by itself if the window is destroyed some other way, for example
// along with its parent, so exists() and instance() do not meet a dangling pointer.
QPointer<tagImport>& one() {
    static QPointer<tagImport> window;
    return window;
}

std::function<void(tagImport&)>& processStep() {
    static std::function<void(tagImport&)> step;
    return step;
}

// The row order is a contract with the header: titleTag() is box(0) and EndTime() is box(13), so
// moving a row here makes those accessors return a different box.
struct BoxRow {
    const char* name;
    TR::Accessor caption;
    bool ticked;
};

// The field boxes from the top, 28 points apart.
const BoxRow kBoxes[] = {
    {"titleTag", TR::TRTitle, true},         {"artistTag", TR::TRArtist, true},
    {"albumTag", TR::TRAlbum, true},         {"GenreTag", TR::TRGenre_Category_, true},
    {"yearTag", TR::TRYear, true},           {"commentsTag", TR::TRComments_Notes_, true},
    {"volumeTag", TR::TRVolume, true},       {"bpmTag", TR::TRBPM, true},
    {"composerTag", TR::TRComposer, true},   {"lyricistTag", TR::TRLyricist, true},
    {"publisherTag", TR::TRPublisher, true}, {"recordIDTag", TR::TRRecordID, true},
    {"bitrateTag", TR::TRBitrate, false},    {"EndTime", TR::TREndTime_native_, false},
};

}  // namespace

tagImport& tagImport::instance() {
    if (!one()) one() = new tagImport;
    return *one();
}

bool tagImport::exists() { return !one().isNull(); }

void tagImport::setProcessTracks(std::function<void(tagImport&)> run) {
    processStep() = std::move(run);
}

// Only the first match is changed, whatever its case. With the text "Reads each Track again" and
// the word "Track", `at` is 11 and the result is "Reads each selected track again". A text without
// the word comes back unchanged.
QString tagImport::descriptionFor(bool onlySelected) {
    QString text = TR::TRImportTagsText();
    if (!onlySelected) return text;
    const QString word = TR::TRTrack();
    const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
    // An empty word would be found at position 0 and put "selected " in front of the whole text.
    if (at >= 0 && !word.isEmpty())
        text.replace(at, word.size(), QStringLiteral("selected ") + word.toLower());
    return text;
}

tagImport::tagImport()
    : QDialog(Seam<LibraryToolsHost>::get().window(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      process_(new QPushButton(TR::TRProcess(), this)),
      cancel_(new QPushButton(TR::TRCancel(), this)),
      description_(new QLabel(TR::TRImportTagsText(), this)),
      onlySelected_(new QCheckBox(QStringLiteral("Process selected tracks only"), this)),
      separator_(new QFrame(this)) {
    setObjectName(QStringLiteral("tagImport"));
    setWindowTitle(TR::TRImportID3_AACTags());
    setFixedSize(308, 584);
    setModal(true);
    description_->setObjectName(QStringLiteral("dialogDescription"));
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setGeometry(20, 14, 268, 67);
    int top = 93;
    // The count 14 has to match both kBoxes and the boxes_ array. The last box starts at 93 + 13 *
    // 28 = 457 and ends at 477, 12 above the separator.
    for (int i = 0; i < 14; ++i, top += 28) {
        auto* b = new QCheckBox(kBoxes[i].caption(QString()), this);
        b->setObjectName(QLatin1String(kBoxes[i].name));
        b->setGeometry(20, top, 250, 20);
        b->setChecked(kBoxes[i].ticked);
        boxes_[i] = b;
    }
    // These tooltips are also the text of the warning, which warnWhenTicked reads back from the
    // box.
    bitrateTag()->setToolTip(
        QStringLiteral("Importing bitrates will significantly increase the time to process."));
    EndTime()->setToolTip(
        QStringLiteral("Importing durations will significantly increase the time to process."));
    separator_->setObjectName(QStringLiteral("Separator1"));
    separator_->setFrameShape(QFrame::HLine);
    separator_->setGeometry(0, 489, 308, 4);
    onlySelected_->setObjectName(QStringLiteral("onlySelected"));
    onlySelected_->setGeometry(20, 505, 268, 20);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setGeometry(116, 544, 80, 20);
    process_->setObjectName(QStringLiteral("Process"));
    process_->setGeometry(208, 544, 80, 20);
    // Return presses neither button: Process is not the default.
    process_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    // Without an import step installed Process would do nothing.
    process_->setEnabled(static_cast<bool>(processStep()));
    // The handlers come after the initial states, so those raise none.
    connect(process_, &QPushButton::clicked, this, [this] {
        catchAll("tagImport.Process.Action", [this] {
            // Hiding the window ends exec(), after which dialog() reads this flag.
            go = true;
            hide();
        });
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        catchAll("tagImport.Cancel.Action", [this] {
            go = false;
            hide();
        });
    });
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

// The signal also arrives when a box is cleared, hence the test. It is raised by setChecked in
// code as well, so ticking one of these boxes from elsewhere brings up the warning too.
void tagImport::warnWhenTicked(QCheckBox* box) {
    if (!box->isChecked()) return;
    Seam<encodedecode::DialogService>::get().OKDialogSheet(
        this, TR::TRWarning() + QStringLiteral(": ") + box->toolTip());
}

// The window is used up by this call: a reference taken from instance() must not be kept
// afterwards. Resetting `go` first means that leaving by Escape, which runs neither button
// handler, counts as cancelled.
void tagImport::dialog() {
    go = false;
    exec();
    if (go && processStep()) processStep()(*this);
    close();
    // deleteLater leaves the object alive until the event loop gets to it. Clearing the pointer
    // first keeps instance() from handing out that old window in the meantime.
    one().clear();
    deleteLater();
}
