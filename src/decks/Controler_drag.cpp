// The deck as a drop target and as a drag source. A drop keeps the first accepted item of
// the drag in processDropItem and arms the one pending-drop timer of both decks, whose action
// (100 ms later) is the receiving deck's processDrop. A drag on the track box carries the
// loaded track out as "plst" with a card of its title, artist and detail line.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <cstdlib>

#include "controls/SkinColor.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckTrackInfo.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// A drop is processed this long after it arrived.
constexpr int kDropDelayMs = 100;
// A drag of the track starts once the pointer is this far from the press.
constexpr int kDragDistance = 5;
constexpr int kCardHeight = 55;
// The card's opacity inside its outline (grey 66 of the drag card's mask).
constexpr int kCardAlpha = 255 - 66;

// The one pending-drop timer of both decks: a new drop replaces it.
QPointer<QTimer> dropTimer;
// A drag from a track box runs.
bool doingDrag = false;

// The list drag types a deck takes, after "itun", "path" and files, in their order.
const QStringList kRecordTypes = {QStringLiteral("plst"), QStringLiteral("song"),
                                  QStringLiteral("play"), QStringLiteral("avpl")};

bool offersAnything(const QMimeData& data) {
    if (data.hasUrls() || data.hasText()) return true;
    if (ZuListDrag::carries(data, QStringLiteral("itun"))) return true;
    return !ZuListDrag::acceptedType(data, kRecordTypes).isEmpty();
}

class DragGuard {
  public:
    DragGuard() { doingDrag = true; }
    ~DragGuard() { doingDrag = false; }
    DragGuard(const DragGuard&) = delete;
    DragGuard& operator=(const DragGuard&) = delete;
};

}  // namespace

QVariantMap Controler::dropItem(const QMimeData& data) {
    QVariantMap item;
    const QString itun = QStringLiteral("itun");
    if (ZuListDrag::carries(data, itun)) {
        item.insert(itun, QString::fromUtf8(data.data(ZuListDrag::mimeType(itun))));
        return item;
    }
    // A file manager's files are "fold" (a file or folder, its own path); any other address
    // or a path given as text is "path". Only the drag's first item counts.
    const QList<QUrl> urls = data.urls();
    if (!urls.isEmpty()) {
        const QUrl& first = urls.first();
        if (first.isLocalFile())
            item.insert(QStringLiteral("fold"), QFileInfo(first.toLocalFile()).absoluteFilePath());
        else
            item.insert(QStringLiteral("path"), first.toString());
        return item;
    }
    if (data.hasText()) {
        const QString text = data.text().section(u'\n', 0, 0).trimmed();
        if (!text.isEmpty()) item.insert(QStringLiteral("path"), text);
        return item;
    }
    const QString type = ZuListDrag::acceptedType(data, kRecordTypes);
    if (!type.isEmpty())
        item.insert(type, QString::fromLatin1(data.data(ZuListDrag::mimeType(type)).trimmed()));
    return item;
}

void Controler::Event_DropObject(const QMimeData& data) {
    catchAll("Controler.DropObject", [&] {
        processDropItem = dropItem(data);
        // The earlier timer goes without firing: only the later drop is processed.
        delete dropTimer.data();
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kDropDelayMs);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            // A drop that arrives while this one is processed (a dialog may be open) must not
            // delete the timer under its own action.
            if (dropTimer == timer) dropTimer = nullptr;
            timer->deleteLater();
            catchAll("Controler.processDrop", [this] { processDrop(); });
        });
        dropTimer = timer;
        timer->start();
    });
}

void Controler::dragEnterEvent(QDragEnterEvent* event) {
    if (offersAnything(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Controler::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

// The deck's own buttons take drags for their highlight and drop nothing: a drop over them
// is the deck's.
bool Controler::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            dragMoveEvent(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::Drop:
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void Controler::dropEvent(QDropEvent* event) {
    Event_DropObject(*event->mimeData());
    event->acceptProposedAction();
}

bool Controler::dragRunning() { return doingDrag; }

QString Controler::dragDetailLine(std::int64_t record) { return decks::trackInfoLine(record); }

QImage Controler::dragCard(std::int64_t record) {
    QImage card(selectionBox->width(), kCardHeight, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    QPainter g(&card);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = QRectF(card.rect()).adjusted(1, 1, -1, -1);
    g.setBrush(SkinColor::toQColor(SkinColor::ListBarColor()));
    g.setPen(QPen(QColor(255, 255, 255), 2));
    g.drawRoundedRect(outline, 6.5, 6.5);
    zuDb& db = zuDbMod::zuData();
    g.setPen(SkinColor::toQColor(SkinColor::ListFontColor()));
    g.setFont(trackTitle->labelFont());
    g.drawText(trackTitle->x(), trackTitle->y() + 10, db.title(record, 0).trimmed());
    g.drawText(trackArtist->x(), trackArtist->y() + 10, db.artistFull(record, 0).trimmed());
    g.setFont(trackAlbum->labelFont());
    g.drawText(trackAlbum->x(), trackAlbum->y() + 9, dragDetailLine(record));
    // About three quarters opaque inside the outline; the corners outside stay clear.
    g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    g.fillRect(card.rect(), QColor(0, 0, 0, kCardAlpha));
    return card;
}

void Controler::selectionBox_MouseDrag(QPoint global) {
    catchAll("Controler.selectionBox.MouseDrag", [&] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
        if (std::abs(global.x() - mouseClickX) <= kDragDistance &&
            std::abs(global.y() - mouseClickY) <= kDragDistance)
            return;
        const std::int64_t record = dbRecord();
        if (record < 1 || doingDrag) return;
        auto* drag = new QDrag(selectionBox);
        drag->setMimeData(ZuListDrag::rowData(QStringLiteral("plst"), record).release());
        drag->setPixmap(QPixmap::fromImage(dragCard(record)));
        drag->setHotSpot(QPoint(0, 0));
        const DragGuard guard;
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    });
}
