#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "controls/Timer.h"
#include "controls/ZuDivider.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/compactdeck/CompactDeckHost.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/events/Form1BreakTriggers.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/mixer/MixerHost.h"
#include "mainwindow/playlist/RemoteInsert.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/window/WindowEvents.h"
#include "playlists/pane/loadlist1.h"
#include "tools/wait1.h"

namespace {

// The one main window while it lives, and whether one has closed since.
form1* liveWindow = nullptr;
bool windowClosed = false;

constexpr QSize kDesignSize(800, 580);
constexpr QSize kLargestSize(8000, 8000);
const QColor kThemeText(0xB2, 0xB7, 0xC2);

}  // namespace

form1::form1() {
    // Registered first: code run by the controls' Open handlers and by the Open event finds
    // this window through the accessor rather than building a second one.
    liveWindow = this;
    windowClosed = false;
    Seam<PlaybackStateView>::install(this);
    Layout();
    CreateControls();
    openControls();
    wirePlaylistPane();  // the play queue is the playlist pane's list from here on
    // The panes' search fields get their modes once the pane host, made just above, answers
    // which pane is the library's: Find, a remote or a key can reach a field while the window
    // is still hidden behind the splash window, before the panes' first show.
    cLibrary_->Open();
    cPlaylist_->Open();
    wireTopStrip();
}

form1::~form1() {
    if (frame_) frame_->removeEventFilter(this);
    // The window's own event handlers go first: the closing below still sends events.
    delete WindowEvents::of(*this);
    stopTimers();
    if (DeckMini_) DeckMini_->setHost(nullptr);
    // Break triggers: the listener and the joystick stop with the window.
    if (liveWindow == this) triggers::closeBreakTriggers();
    if (liveWindow == this) liveWindow = nullptr;
    if (&Seam<PlaybackStateView>::get() == this) Seam<PlaybackStateView>::install(nullptr);
}

form1* form1::instance() {
    if (liveWindow || windowClosed) return liveWindow;
    // The window lives for the program's life: it is never deleted before the application.
    auto* window = new form1;
    window->show();
    window->Open();
    return liveWindow == window ? window : nullptr;
}

form1* form1::live() { return liveWindow; }

void form1::Layout() {
    setWindowTitle(QStringLiteral("Kelvara"));
    setObjectName(QStringLiteral("form1"));
    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("form1.frame"));
    frame_->setMinimumSize(kDesignSize);
    frame_->setMaximumSize(kLargestSize);
    // A black background; the controls' texts in the theme's default light grey on it.
    QPalette black = frame_->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, kThemeText);
    black.setColor(QPalette::Text, kThemeText);
    black.setColor(QPalette::ButtonText, kThemeText);
    black.setColor(QPalette::Base, QColor(0x1C, 0x1D, 0x20));
    frame_->setPalette(black);
    frame_->setAutoFillBackground(true);
    frame_->resize(kDesignSize);
    frame_->installEventFilter(this);
    setCentralWidget(frame_);
    resize(minimumSizeHint().expandedTo(kDesignSize));
    // Centred on the main screen until the start-up moves it to the frame saved last time.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void form1::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

void form1::place(QWidget* control, const char* name, const QRect& window,
                  AnchorLayout::Locks locks, bool visible) {
    control->setObjectName(QString::fromLatin1(name));
    // The design places are in window coordinates, also for controls inside a canvas.
    const QPoint origin = control->parentWidget()->mapTo(frame_, QPoint(0, 0));
    control->setGeometry(window.translated(-origin));
    control->setVisible(visible);
    anchors_.add(control, locks);
}

Timer* form1::makeTimer(const char* name, int period, int mode) {
    auto* timer = new Timer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setPeriod(period);
    timer->setMode(mode);
    timers_.push_back(timer);
    return timer;
}

bool form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize) frameResized();
    return QMainWindow::eventFilter(watched, event);
}

void form1::closeEvent(QCloseEvent* event) {
    // The close request decides whether the program may end (form1_quitClose.cpp).
    if (Event_CancelClose(QuitAsker::Operator)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // From here the accessor answers null, and no timer fires into the closing window.
    windowClosed = true;
    if (liveWindow == this) liveWindow = nullptr;
    Event_Close();
    catchAll("form1.Close", [this] { stopTimers(); });
}

void form1::stopTimers() {
    for (Timer* timer : timers_) timer->setMode(Timer::Off);
}

void form1::addHotkey(const QString& key, std::int64_t record) {
    for (auto& entry : hotkeys_) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = record;
            return;
        }
    }
    hotkeys_.append(qMakePair(key, record));
}

void form1::removeHotkey(const QString& key) {
    hotkeys_.removeIf([&](const QPair<QString, std::int64_t>& entry) {
        return entry.first.compare(key, Qt::CaseInsensitive) == 0;
    });
}

void form1::removeHotkeysOf(std::int64_t record) {
    hotkeys_.removeIf(
        [&](const QPair<QString, std::int64_t>& entry) { return entry.second == record; });
}

void form1::removeRequests(const std::function<bool(std::int64_t)>& gone) {
    std::erase_if(requests_, [&](std::int64_t record) { return gone(record); });
}

// The names in use, not the choices stored: a choice never made is stored empty while the
// output plays on the device the Devices page took for it.
QString form1::playOutputDevice() { return outprogram; }
QString form1::cueOutputDevice() { return outcue; }
// The library list display (drops/LibraryListDisplay).
void form1::displaysongs(bool refresh) {
    FormDrops::attach(*this).libraryList().displaysongs(refresh);
}
// The play queue is the playlist pane's list (none before the panes are laid out).
ZuList* form1::queueList() const { return cPlaylist_ ? cPlaylist_->list() : nullptr; }

int form1::queueRowCount() {
    const ZuList* list = queueList();
    return list ? list->listCount : 0;
}

std::int64_t form1::queueRowRecord(int row) {
    return row >= 1 && row <= queueRowCount() ? queueList()->rowRecord(row) : 0;
}

// A row's record set in place, as after a reload of the library: the old number may name
// nothing in the new library, and the purge that follows (queueRemoveSelectedRows) counts
// the total again.
void form1::setQueueRowRecord(int row, std::int64_t record) {
    if (row >= 1 && row <= queueRowCount())
        queueList()->listRecords[static_cast<std::size_t>(row)] = record;
}

void form1::queueRemoveSelectedRows(bool byFilePath, bool redraw) {
    if (ZuList* list = queueList()) list->removeSelectedRows(byFilePath, redraw);
}

// The open playlists pane refills its saved playlists.
void form1::showKelvaraPlaylists(bool focus) {
    if (OpenPlaylistControl* pane = openPlaylists()) pane->showKelvaraPlaylists(focus);
}
