// The category browser's list as a drop target: tracks dragged from the track lists (one
// record number each, the other selected rows coming from the list that holds the
// selection), file locations and files from a file manager. The target row is framed while
// the drag is over it and blinks twice after a drop that changed tracks.
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include "categories/CatBrowserControl.h"
#include "categories/CatBrowserHost.h"
#include "categories/CategoryDrop.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_text.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "tools/ImportProgress.h"

namespace {

const QStringList kRecordTypes = {QStringLiteral("song"), QStringLiteral("play"),
                                  QStringLiteral("plst"), QStringLiteral("avpl")};
constexpr int kEdge = 20;        // points at the top and bottom that scroll the list
constexpr int kScrollPace = 10;  // ticks between scroll steps at the far side of the edge
constexpr int kBlinkMs = 100;
constexpr int kBlinkOffs = 3;

CatBrowserHost& host() { return Seam<CatBrowserHost>::get(); }

// The pace of the edge scrolling, shared by every browser as the drag is one at a time.
std::int64_t scrollTicks = 0;

bool carriesTracks(const QMimeData& data) {
    if (data.hasUrls()) return true;
    for (const QString& type : kRecordTypes)
        if (ZuListDrag::carries(data, type)) return true;
    return false;
}

categories::DropKeys dropKeys(Qt::KeyboardModifiers keys) {
    return {.option = keys.testFlag(Qt::AltModifier),
            .control = keys.testFlag(Qt::MetaModifier),
            .shift = keys.testFlag(Qt::ShiftModifier)};
}

// The library record of a location, imported (with its progress shown) when missing.
std::int64_t resolve(const QString& location) {
    const std::int64_t record =
        zuDbMod::zuData().resolvePlaylistRecord(QString(), location, QString(), true, true, false);
    Seam<ImportProgress>::get().hideme();
    return record;
}

// Names the file of a location that gave no track: its last path component, decoded.
void couldNotFind(const QUrl& url) {
    QString name = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName()
                                     : url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty())
        name = encodedecode::ZuGuessUTF8orMacRoman(
            QByteArray::fromPercentEncoding(url.toString(QUrl::FullyEncoded).toUtf8()));
    Seam<encodedecode::AlertService>::get().dialog(
        TR::TRCouldNotFindTheFile() + QStringLiteral(" “") + name + QStringLiteral("”."));
}

}  // namespace

void CatBrowserControl::installDropTarget() {
    list_->setAcceptDrops(true);
    list_->viewport()->setAcceptDrops(true);
    list_->setAutoScroll(false);  // the edge scrolling below paces itself
    list_->viewport()->installEventFilter(this);
}

bool CatBrowserControl::dragEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!drag->mimeData() || !carriesTracks(*drag->mimeData())) {
                drag->ignore();
                return true;
            }
            catchAll("CatBrowserControl.catList.DragOver", [&] {
                drag->setDropAction(
                    catList_DragOver(drag->position().toPoint(), drag->modifiers()));
            });
            drag->accept();
            return true;
        }
        case QEvent::DragLeave:
            catchAll("CatBrowserControl.catList.DragExit", [&] { catList_DragExit(); });
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            const Qt::KeyboardModifiers keys = drop->modifiers();
            catchAll("CatBrowserControl.catList.DropObject", [&] {
                if (data) catList_DropObject(*data, keys);
            });
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
    }
}

void CatBrowserControl::setOverRow(int row) {
    overRow_ = row;
    list_->viewport()->update();
}

Qt::DropAction CatBrowserControl::catList_DragOver(QPoint at, Qt::KeyboardModifiers keys) {
    const QModelIndex index = list_->indexAt(at);
    const int row = index.isValid() ? index.row() : -1;
    if (row != overRow_) {
        // "All Categories" is never a target.
        setOverRow(row == 0 ? -1 : row);
        if (overRow_ >= 0) dropOnCategory_ = list_->Cell(overRow_, 0);
    }
    autoScroll(at.y());
    if (keys.testFlag(Qt::ShiftModifier)) return Qt::LinkAction;
    if (keys.testFlag(Qt::MetaModifier) || keys.testFlag(Qt::AltModifier)) return Qt::MoveAction;
    return Qt::CopyAction;
}

// One row per step; the next step comes (distance from the edge) / 2 ticks later.
void CatBrowserControl::autoScroll(int y) {
    const std::int64_t now = platform::ticks();
    if (std::llabs(scrollTicks - now) <= kScrollPace) return;
    const double height = list_->viewport()->height();
    if (y > height - kEdge) {
        scrollTicks = now - static_cast<std::int64_t>(kScrollPace - (height - y) / 2.0);
        const double rowHeight = list_->RowHeight();
        if (rowHeight > 0 && list_->ScrollPosition() < list_->RowCount() - height / rowHeight)
            list_->setScrollPosition(list_->ScrollPosition() + 1);
        list_->FloatScrollRefresh();
    } else if (y < kEdge) {
        scrollTicks = now - static_cast<std::int64_t>(kScrollPace - y / 2.0);
        list_->setScrollPosition(std::max(0, list_->ScrollPosition() - 1));
        list_->FloatScrollRefresh();
    }
}

void CatBrowserControl::catList_DragExit() { setOverRow(-1); }

void CatBrowserControl::catList_DropObject(const QMimeData& data, Qt::KeyboardModifiers keys) {
    if (overRow_ < 1 || !zuDbMod::hasZuData()) return;
    if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) {
        setOverRow(-1);
        return;
    }
    std::vector<std::int64_t> records;
    if (!gatherRecords(data, records)) {
        setOverRow(-1);
        return;
    }
    zuDb& db = zuDbMod::zuData();
    const int selected = list_->ListIndex();
    categories::applyDrop(db, records, dropOnCategory_,
                          selected >= 0 ? list_->Cell(selected, 0) : QString(), dropKeys(keys));
    db.updateTagsStart();
    if (records.empty()) {
        setOverRow(-1);
        return;
    }
    db.shoeboxRefresh();
    db.updateCatLists();
    db.libraryChanged(true);
    catList_update();
    startBlink();
}

bool CatBrowserControl::gatherRecords(const QMimeData& data, std::vector<std::int64_t>& records) {
    if (ZuListModel* selection = host().selectionList()) {
        for (int i = 1; i <= selection->listCount; ++i)
            if (selection->Selected(i) && selection->listRecords[i] > 0)
                records.push_back(selection->listRecords[i]);
    }
    const std::int64_t count = zuDbMod::zuData().recordCount();
    std::int64_t carried = 0;
    for (const QString& type : kRecordTypes)
        if (const auto record = ZuListDrag::record(data, type, count)) carried = *record;
    if (carried > 0) records.push_back(carried);
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            if (file.isDir() &&
                !file.fileName().endsWith(QLatin1String(".movpkg"), Qt::CaseInsensitive))
                continue;
            if (!file.exists()) {
                couldNotFind(url);
                return false;
            }
            // A file that the library cannot take is passed over.
            const std::int64_t record = resolve(url.toString());
            if (record > 0) records.push_back(record);
            continue;
        }
        const std::int64_t record = resolve(url.toString());
        if (record < 1) {
            couldNotFind(url);
            return false;
        }
        records.push_back(record);
    }
    return true;
}

bool CatBrowserControl::flashing() const { return flashTimer_ && flashTimer_->isActive(); }

// A drop while a blink runs goes on with the same timer and the count it has reached.
void CatBrowserControl::startBlink() {
    flashRow_ = overRow_;
    if (!flashTimer_) {
        flashTimer_ = new QTimer(this);
        flashTimer_->setInterval(kBlinkMs);
        connect(flashTimer_, &QTimer::timeout, this, [this] {
            catchAll("CatBrowserControl.PerformAction", [this] { PerformAction(); });
        });
    }
    flashTimer_->start();
}

void CatBrowserControl::PerformAction() {
    // One count for the program, as the blink's steps are.
    static int flashes = 0;
    if (overRow_ == flashRow_) {
        setOverRow(-1);
        ++flashes;
    } else {
        setOverRow(flashRow_);
    }
    if (flashes > kBlinkOffs - 1) {
        flashes = 0;
        flashTimer_->stop();
        window()->update();
    }
}
