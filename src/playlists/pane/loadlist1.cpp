#include "playlists/pane/loadlist1.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <utility>

#include "controls/ZuBevelHeader.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/musiclibrary/PropertyList.h"
#include "playlists/pane/MusicPlaylistReader.h"

namespace {

constexpr int kFooterHeight = 24;
constexpr int kFooterRowPitch = 23;  // a second row of buttons sits this far below the first

// A footer button of this dark pane: drawn (the pane's look), bold, black caption that
// turns light grey while pressed; `textSize` 11 for the words, 13 for the delete dash.
ZuPushButton* footerButton(QWidget* footer, const QString& caption, const char* name,
                           int textSize) {
    auto* button = new ZuPushButton(caption, footer);
    button->setObjectName(QLatin1String(name));
    button->darkMode = true;
    button->V1Override = textSize != 13;
    button->setBold(true);
    button->setTextSize(textSize);
    button->setTextColor(0x000000);
    button->setTextColorOn(0xCACACA);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    return button;
}

// The row's index among the rows the tree shows, counted from the top as the list counts
// them, a folder's open children included: two different rows never count as one.
int shownRowOf(QTreeWidget& tree, const QTreeWidgetItem* item) {
    int row = 0;
    for (QTreeWidgetItemIterator it(&tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        if (*it == item) return row;
        const QTreeWidgetItem* parent = (*it)->parent();
        bool shown = true;
        for (; parent; parent = parent->parent()) shown = shown && parent->isExpanded();
        if (shown) ++row;
    }
    return -1;
}

QLabel* sectionLabel(QWidget* parent, const char* text) {
    auto* label = new QLabel(QLatin1String(text), parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #B2B7C2"));
    return label;
}

}  // namespace

OpenPlaylistControl::OpenPlaylistControl(OpenPlaylistHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("loadlist1"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    createControls();
    reader_ = std::make_unique<MusicPlaylistReader>(
        this, [this](MusicPlaylistTracks tracks) { musicTracksRead(std::move(tracks)); },
        [](const QString& error) {
            const std::runtime_error failure(error.toStdString());
            encodedecode::ReportError(
                QStringLiteral("OpenPlaylistControl.previewiTunesPlaylist.Run"), &failure, false);
        },
        [this] { setITunesProgressVisible(true); });
    libraryReader_ = std::make_unique<MusicLibraryFileReader>(
        this, [this](MusicLibraryFileReader::Result read) { musicLibraryRead(std::move(read)); });
    host_.loads().setEndListener([this](PlaylistDestination d, const PlaylistLoadEnd&) {
        catchAll("LoadPlaylistThread.UserInterfaceUpdate", [&] { previewLoadEnded(d); });
    });
    layoutControls();
}

OpenPlaylistControl::~OpenPlaylistControl() {
    // The lists and an open name editor signal while the widgets below are taken down; the
    // pane is no longer there to hear them.
    // The name editor's delegate may lie under another (the row look), so every delegate of
    // the list is silenced.
    for (QAbstractItemDelegate* delegate :
         files_->findChildren<QAbstractItemDelegate*>(Qt::FindDirectChildrenOnly))
        delegate->disconnect(this);
    files_->disconnect(this);
    files1_->disconnect(this);
    files_->removeEventFilter(this);
    files1_->removeEventFilter(this);
    host_.loads().setEndListener({});
    reader_.reset();
    libraryReader_.reset();
}

void OpenPlaylistControl::createControls() {
    header_ = new ZuBevelHeader(this);
    header_->setObjectName(QStringLiteral("header"));
    header_->caption = TR::TRPlaylists();
    header_->closeButton = true;
    connect(header_, &ZuBevelHeader::Action, this, [this] { HideMe(); });

    kelvaraLabel_ = sectionLabel(this, "KELVARA");
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("files"));
    files_->setSelectionMode(QAbstractItemView::SingleSelection);
    files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    files_->installEventFilter(this);
    connect(files_, &QListWidget::itemSelectionChanged, this,
            [this] { catchAll("OpenPlaylistControl.files.Change", [&] { files_Change(); }); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] {
        catchAll("OpenPlaylistControl.files.DoubleClick", [&] { files_DoubleClick(); });
    });
    connect(files_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        catchAll("OpenPlaylistControl.files.CellClick",
                 [&] { files_CellClick(files_->row(item)); });
    });
    connect(files_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        catchAll("OpenPlaylistControl.files.CellLostFocus", [&] { files_CellLostFocus(); });
    });

    musicLabel_ = sectionLabel(this, "MUSIC");
    createDisclosures();
    iTunesRefresh_ = new QToolButton(this);
    iTunesRefresh_->setObjectName(QStringLiteral("iTunesRefresh"));
    iTunesRefresh_->setText(QStringLiteral("\u21BB"));
    iTunesRefresh_->setAutoRaise(true);
    iTunesRefresh_->setFocusPolicy(Qt::NoFocus);
    connect(iTunesRefresh_, &QToolButton::clicked, this, [this] {
        catchAll("OpenPlaylistControl.iTunesRefresh.MouseUp", [&] { iTunesRefresh_MouseUp(); });
    });
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("iTunesProgress"));
    progress->setRange(0, 1);
    progress->setTextVisible(false);
    progress->hide();
    iTunesProgress_ = progress;

    files1_ = new QTreeWidget(this);
    files1_->setObjectName(QStringLiteral("files1"));
    files1_->setColumnCount(2);
    files1_->setHeaderHidden(true);
    files1_->hideColumn(1);
    files1_->setSelectionMode(QAbstractItemView::SingleSelection);
    files1_->installEventFilter(this);
    connect(files1_, &QTreeWidget::itemSelectionChanged, this,
            [this] { catchAll("OpenPlaylistControl.files1.Change", [&] { files1_Change(); }); });
    connect(files1_, &QTreeWidget::itemDoubleClicked, this, [this] {
        catchAll("OpenPlaylistControl.files1.DoubleClick", [&] { files1_DoubleClick(); });
    });
    connect(files1_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        lastRowsClicked.push_back(shownRowOf(*files1_, item));
        while (lastRowsClicked.size() > 2) lastRowsClicked.erase(lastRowsClicked.begin());
    });
    connect(files1_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* row) {
        catchAll("OpenPlaylistControl.files1.ExpandRow", [&] { files1_ExpandRow(row); });
    });

    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    delete_ = footerButton(footer_, QStringLiteral("\u2013"), "delete", 13);
    loadtoreq_ = footerButton(footer_, QStringLiteral("Req"), "loadtoreq", 11);
    loadtoreq_->setToolTip(TR::TROpenInRequests());
    prefix_ = footerButton(footer_, TR::TRPrefix(), "Prefix", 11);
    prefix_->setToolTip(QStringLiteral(
        "Insert playlist above currently queued tracks. (Alt-click to Append, or use the "
        "\u2018Add All\u2019 button between the lists)"));
    load_ = footerButton(footer_, TR::TROpen(), "load", 11);
    connect(delete_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("OpenPlaylistControl.delete.MouseUp", [&] { delete_click(); }); });
    connect(load_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("OpenPlaylistControl.load.MouseUp", [&] { load_MouseUp(); }); });
    connect(prefix_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("OpenPlaylistControl.Prefix.MouseUp", [&] { Prefix_MouseUp(); }); });
    connect(loadtoreq_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("OpenPlaylistControl.loadtoreq.MouseUp", [&] { loadtoreq_MouseUp(); });
    });
}

// The footer's buttons sit right-aligned as Req, Prefix, Open, one point apart and 3 from
// the right edge, with delete 3 from the left; the sections above them are laid out by
// resizeDraw. Each button is as wide as its caption needs at its text size on this system's
// font, and never narrower than its place in the design (delete 24, Req 38, Prefix 46, Open
// 50): a wider system font widens the buttons instead of cutting their captions. Where the
// three are then too wide for the pane (it opens 140 wide beside the library), Req moves up
// to a second row, at the right above Prefix and Open, and the lists give up that row.
void OpenPlaylistControl::layoutControls() {
    const int w = width(), h = height();
    const auto fitted = [](ZuPushButton* button, int designWidth) {
        return std::max(designWidth, button->b1()->widthToFit(button->Caption()));
    };
    const int openWidth = fitted(load_, 50), prefixWidth = fitted(prefix_, 46);
    const int reqWidth = fitted(loadtoreq_, 38);
    const int openLeft = w - 3 - openWidth;
    const int prefixLeft = openLeft - 1 - prefixWidth;
    const bool oneRow = prefixLeft - 1 - reqWidth >= 0;
    footerHeight_ = oneRow ? kFooterHeight : kFooterHeight + kFooterRowPitch;
    footer_->setGeometry(0, h - footerHeight_, w, footerHeight_);
    const int lowerRow = footerHeight_ - kFooterHeight + 1;
    delete_->setGeometry(3, 1, fitted(delete_, 24), 22);
    loadtoreq_->setGeometry(oneRow ? prefixLeft - 1 - reqWidth : w - 3 - reqWidth, 1, reqWidth, 22);
    prefix_->setGeometry(prefixLeft, lowerRow, prefixWidth, 22);
    load_->setGeometry(openLeft, lowerRow, openWidth, 22);
    resizeDraw();
}

void OpenPlaylistControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void OpenPlaylistControl::HideMe() {
    catchAll("OpenPlaylistControl.HideMe", [&] { host_.hideMe(); });
}

void OpenPlaylistControl::setITunesProgressVisible(bool visible) {
    auto* bar = static_cast<QProgressBar*>(iTunesProgress_);
    bar->setVisible(visible);
    bar->setMaximum(visible ? 0 : 1);
}

// Keys and focus of the two lists reach the pane's handlers here.
bool OpenPlaylistControl::eventFilter(QObject* watched, QEvent* event) {
    // A click on a heading flips its section; the label does not take the click.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == kelvaraLabel_ || watched == musicLabel_)) {
        QToolButton* triangle = watched == kelvaraLabel_ ? disclosureKelv_ : disclosureITunes_;
        triangle->setChecked(!triangle->isChecked());
        return false;
    }
    const bool isFiles = watched == files_;
    const bool isTree = watched == files1_;
    if (!isFiles && !isTree) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            QChar c;
            switch (key->key()) {
                case Qt::Key_Return:
                    c = QChar(13);
                    break;
                case Qt::Key_Enter:
                    c = QChar(3);
                    break;
                case Qt::Key_Backspace:
                    c = QChar(8);
                    break;
                case Qt::Key_Delete:
                    c = QChar(127);
                    break;
                default:
                    c = key->text().isEmpty() ? QChar(0) : key->text().at(0);
            }
            if (c.isNull()) break;
            const char* name = isFiles ? "OpenPlaylistControl.files.KeyDown"
                                       : "OpenPlaylistControl.files1.KeyDown";
            const bool used = catchAll(name, [&] {
                return isFiles ? files_KeyDown(c, key->modifiers())
                               : files1_KeyDown(c, key->modifiers());
            });
            if (used) return true;
            break;
        }
        case QEvent::FocusIn:
            if (isFiles) {
                catchAll("OpenPlaylistControl.files.GotFocus", [&] { files_GotFocus(); });
            } else {
                catchAll("OpenPlaylistControl.files1.GotFocus", [&] { files1_GotFocus(); });
            }
            break;
        case QEvent::FocusOut:
            catchAll(isFiles ? "OpenPlaylistControl.files.LostFocus"
                             : "OpenPlaylistControl.files1.LostFocus",
                     [&] { listLostFocus(static_cast<QWidget*>(watched)); });
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Rows dragged out of the playlist ("play") or the ambient playlist ("avpl") and dropped
// here leave their list: the pane is a wastebasket for them.
void OpenPlaylistControl::dragEnterEvent(QDragEnterEvent* event) {
    catchAll("OpenPlaylistControl.DragEnter", [&] {
        const QMimeData& data = *event->mimeData();
        if (ZuListDrag::carries(data, QStringLiteral("play")) ||
            ZuListDrag::carries(data, QStringLiteral("avpl")))
            event->acceptProposedAction();
    });
}

void OpenPlaylistControl::dropEvent(QDropEvent* event) {
    catchAll("OpenPlaylistControl.DropObject", [&] {
        const QMimeData& data = *event->mimeData();
        const bool playlistRows = ZuListDrag::carries(data, QStringLiteral("play"));
        const bool ambientRows = ZuListDrag::carries(data, QStringLiteral("avpl"));
        if (!playlistRows && !ambientRows) return;
        event->acceptProposedAction();
        host_.removeDroppedRows(playlistRows, ambientRows);
    });
}
