#include "playlists/pane/loadlist1.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <utility>

#include "controls/SmallSystemFont.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/musiclibrary/PropertyList.h"
#include "playlists/pane/MusicPlaylistReader.h"

namespace {

using SkinColor::ZuLabelColor;

constexpr int kFooterHeight = 24;
constexpr int kFooterRowPitch = 23;  // a second row of buttons sits this far below the first
constexpr int kSortDelayMs = 300;
constexpr int kNameOffset = 14;  // the saved playlists' names start this far in
const QColor kLabelColour(0xB2, 0xB7, 0xC2);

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

// A section heading or the refresh glyph: a themed label that follows the theme's colours,
// starting in the pane's light grey.
ZuLabelColor* themedLabel(QWidget* parent, const QString& text, const char* name,
                          const QFont& font) {
    auto* label = new ZuLabelColor(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->darkMode = false;
    label->setTextColor(kLabelColour);
    label->Open();
    return label;
}

QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

// One of the pane's two list boxes: the first column shown across the width, the others
// (identifiers) hidden; no heading, no scroll bars but the floating one, one row at a time.
ZuListBox* paneList(QWidget* parent, const char* name, int columns) {
    auto* list = new ZuListBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(columns);
    for (int column = 1; column < columns; ++column) list->setColumnHidden(column, true);
    list->setHasHeading(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setFont(systemfonts::small());
    list->drawSelection = true;
    list->drawCheckboxes = false;
    list->drawStripes = false;
    list->useLowBarColor = false;
    list->useSystemColors = false;
    return list;
}

// Option (Alt) and Command (Control) as the key that reaches a list finds them.
Qt::KeyboardModifiers heldModifiers() { return QGuiApplication::keyboardModifiers(); }

// The key as the lists' handlers read it: Return 13, Enter 3, Backspace 8, forward delete
// 127, otherwise the character typed (none for a key that types nothing).
QChar keyCharacter(const QString& text) { return text.isEmpty() ? QChar(0) : text.at(0); }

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
    // The lists (and a name editor still open) raise their events while the widgets below
    // are taken down; the pane is no longer there to hear them.
    for (ZuListBox* list : {files_, files1_}) {
        list->Change = nullptr;
        list->CellClick = nullptr;
        list->CellLostFocus = nullptr;
        list->DoubleClick = nullptr;
        list->KeyDown = nullptr;
        list->GotFocus = nullptr;
        list->LostFocus = nullptr;
        list->ExpandRow = nullptr;
        list->CollapseRow = nullptr;
    }
    host_.loads().setEndListener({});
    reader_.reset();
    libraryReader_.reset();
}

void OpenPlaylistControl::createControls() {
    header_ = new ZuBevelHeader(this);
    header_->setObjectName(QStringLiteral("header"));
    header_->caption = TR::TRPlaylists();
    header_->closeButton = true;
    header_->flip = false;
    header_->fontName = QStringLiteral("System");
    header_->fontSize = 0;
    header_->setCaptionWidthOffset(0);
    connect(header_, &ZuBevelHeader::Action, this, [this] { HideMe(); });

    const QFont headings = boldFont(systemfonts::small());
    kelvaraLabel_ = themedLabel(this, QStringLiteral("KELVARA"), "StaticText1", headings);
    musicLabel_ = themedLabel(this, QStringLiteral("MUSIC"), "StaticText2", headings);
    createDisclosures();
    QFont glyph = boldFont(QGuiApplication::font());
    glyph.setPointSize(16);
    iTunesRefresh_ = themedLabel(this, QStringLiteral("\u21BB"), "iTunesRefresh", glyph);
    iTunesRefresh_->setAlignment(Qt::AlignCenter);
    iTunesRefresh_->installEventFilter(this);
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("iTunesProgress"));
    progress->setRange(0, 1);
    progress->setTextVisible(false);
    progress->hide();
    iTunesProgress_ = progress;
    createLists();

    sortDelayTimer_ = new QTimer(this);
    sortDelayTimer_->setObjectName(QStringLiteral("sortDelayTimer"));
    sortDelayTimer_->setSingleShot(true);
    sortDelayTimer_->setInterval(kSortDelayMs);
    connect(sortDelayTimer_, &QTimer::timeout, this, [this] { sortDelayTimer_Action(); });

    footer_ = new ZuBevelHeader(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->caption.clear();
    footer_->closeButton = false;
    footer_->flip = true;
    footer_->fontName = QStringLiteral("System");
    footer_->fontSize = 0;
    footer_->setFocusPolicy(Qt::NoFocus);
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

void OpenPlaylistControl::createLists() {
    files_ = paneList(this, "files", 2);
    files_->setColumnAlignmentOffset(0, kNameOffset);
    wireList(files_, {&OpenPlaylistControl::files_Change, &OpenPlaylistControl::files_DoubleClick,
                      &OpenPlaylistControl::files_CellClick, &OpenPlaylistControl::files_KeyDown,
                      &OpenPlaylistControl::files_GotFocus});
    files_->CellLostFocus = [this](int row, int) { files_CellLostFocus(row); };
    files1_ = paneList(this, "files1", 3);
    wireList(files1_,
             {&OpenPlaylistControl::files1_Change, &OpenPlaylistControl::files1_DoubleClick,
              &OpenPlaylistControl::files1_CellClick, &OpenPlaylistControl::files1_KeyDown,
              &OpenPlaylistControl::files1_GotFocus});
    files1_->ExpandRow = [this](int row) {
        catchAll("OpenPlaylistControl.files1.ExpandRow (XML)", [&] { files1_ExpandRow(row); });
    };
    files1_->CollapseRow = [this](int row) { files1_CollapseRow(row); };
}

// The events both lists raise reach their handlers, each failure reported under the list's
// name and the event's.
void OpenPlaylistControl::wireList(ZuListBox* list, const ListEvents& on) {
    const std::string prefix = "OpenPlaylistControl." + list->objectName().toStdString() + '.';
    list->Change = [this, on, where = prefix + "Change"] {
        catchAll(where.c_str(), [&] { (this->*on.change)(); });
    };
    list->DoubleClick = [this, on, where = prefix + "DoubleClick"] {
        catchAll(where.c_str(), [&] { (this->*on.doubleClick)(); });
    };
    list->CellClick = [this, on](int row, int, int, int) {
        (this->*on.cellClick)(row);
        return false;
    };
    list->KeyDown = [this, on, where = prefix + "KeyDown"](const QString& key) {
        const QChar c = keyCharacter(key);
        if (c.isNull()) return false;
        return catchAll(
            where.c_str(), [&] { return (this->*on.keyDown)(c, heldModifiers()); }, false);
    };
    list->GotFocus = [this, on, where = prefix + "GotFocus"] {
        catchAll(where.c_str(), [&] { (this->*on.gotFocus)(); });
    };
    list->LostFocus = [this, list, where = prefix + "LostFocus"] {
        catchAll(where.c_str(), [&] { listLostFocus(list); });
    };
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

// The headings and the refresh glyph take their clicks here. A click on a heading flips its
// section and the label does not take it; the glyph sinks a point while pressed and refreshes
// on the release, wherever the pointer is then.
bool OpenPlaylistControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == kelvaraLabel_ || watched == musicLabel_)) {
        QToolButton* triangle = watched == kelvaraLabel_ ? disclosureKelv_ : disclosureITunes_;
        triangle->setChecked(!triangle->isChecked());
        return false;
    }
    if (watched == iTunesRefresh_) {
        if (event->type() == QEvent::MouseButtonPress) {
            refreshPressed_ = catchAll(
                "OpenPlaylistControl.iTunesRefresh.MouseDown",
                [&] {
                    iTunesRefresh_->move(iTunesRefresh_->x(), iTunesRefresh_->y() + 1);
                    return true;
                },
                false);
            return refreshPressed_;
        }
        if (event->type() == QEvent::MouseButtonRelease && refreshPressed_) {
            refreshPressed_ = false;
            iTunesRefresh_->move(iTunesRefresh_->x(), iTunesRefresh_->y() - 1);
            catchAll("OpenPlaylistControl.iTunesRefresh.MouseUp", [&] { iTunesRefresh_MouseUp(); });
            return true;
        }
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
