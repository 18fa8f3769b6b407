// The open playlists pane's two sections, the program's own playlists above and the music
// library's below, each opened and closed by its triangle or a click on its heading; the
// layout that follows from the two states; and their storage in the settings.
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "controls/ZuBevelHeader.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "playlists/pane/loadlist1.h"

namespace {

constexpr int kHeaderHeight = 24;
constexpr int kFilesTop = 45;    // the first list's top, and the second heading's when closed
constexpr int kHeadingRow = 21;  // the second list starts this far below its heading
// Below the first list when only it is open: the second heading's row and the footer (46
// with a footer of one row). The second list keeps the footer's height free below it.
constexpr int kHeadingAboveFooter = 22;
constexpr int kNarrowest = 100;  // the lists follow the pane's width only above this

bool storedOpen(std::int64_t id) { return encodedecode::resRead(id) != QLatin1String("0"); }

void store(std::int64_t id, bool open) {
    encodedecode::resWrite(open ? QStringLiteral("1") : QStringLiteral("0"), id, {}, true);
}

QToolButton* triangle(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setArrowType(Qt::DownArrow);
    QObject::connect(button, &QToolButton::toggled, button, [button](bool open) {
        button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return button;
}

void park(QWidget* list) { list->move(OpenPlaylistControl::kParkedLeft, list->y()); }

}  // namespace

void OpenPlaylistControl::createDisclosures() {
    disclosureKelv_ = triangle(this, "DisclosureKelv");
    disclosureITunes_ = triangle(this, "DisclosureiTunes");
    connect(disclosureKelv_, &QToolButton::toggled, this, [this] {
        catchAll("OpenPlaylistControl.DisclosureKelv.Action", [&] { DisclosureKelv_Action(); });
    });
    connect(disclosureITunes_, &QToolButton::toggled, this, [this] {
        catchAll("OpenPlaylistControl.DisclosureiTunes.Action", [&] { DisclosureiTunes_Action(); });
    });
    kelvaraLabel_->installEventFilter(this);
    musicLabel_->installEventFilter(this);
}

void OpenPlaylistControl::restoreSections() {
    disclosureKelv_->setChecked(storedOpen(SettingsIds::OwnPlaylistsExpanded));
    disclosureITunes_->setChecked(storedOpen(SettingsIds::ITunesPlaylistsExpanded));
}

void OpenPlaylistControl::resizeDraw() {
    catchAll("OpenPlaylistControl.resizeDraw", [&] {
        const int w = width(), h = height();
        if (h < 1) return;
        header_->setGeometry(0, 0, w, kHeaderHeight);
        // Without a music library its section has nothing to show.
        const bool music = !musicLibraryPath_.isEmpty() || !host_.musicLibraryXml().isEmpty();
        for (QWidget* part : {static_cast<QWidget*>(musicLabel_), static_cast<QWidget*>(files1_),
                              static_cast<QWidget*>(disclosureITunes_)})
            part->setVisible(music);
        const bool own = disclosureKelv_->isChecked();
        const bool lower = music && disclosureITunes_->isChecked();
        kelvaraLabel_->setGeometry(18, kHeaderHeight, std::max(0, w - 26), 20);
        disclosureKelv_->setGeometry(1, kHeaderHeight + 1, 18, 18);
        const int listWidth = w > kNarrowest ? w : files_->width();
        const int lowerWidth = w > kNarrowest ? w : files1_->width();
        // A footer of two rows (a narrow pane) takes its second row from the lists.
        const int footerSpace = footerHeight_;
        const int headingAndFooter = kHeadingAboveFooter + footerHeight_;
        int heading = kFilesTop;
        if (own) {
            const int height = lower ? static_cast<int>(h / 2.0 - kFilesTop)
                                     : h - kFilesTop - (music ? headingAndFooter : footerSpace);
            files_->setGeometry(0, kFilesTop, listWidth, std::max(0, height));
            heading = kFilesTop + std::max(0, height);
        } else {
            files_->setGeometry(kParkedLeft, kFilesTop, listWidth, files_->height());
        }
        if (lower) {
            const int top = heading + kHeadingRow;
            files1_->setGeometry(0, top, lowerWidth, std::max(0, h - top - footerSpace));
        } else {
            files1_->resize(lowerWidth, files1_->height());
            park(files1_);
        }
        musicLabel_->setGeometry(18, heading, std::max(0, w - 20), 20);
        disclosureITunes_->setGeometry(1, heading + 1, 18, 18);
        iTunesRefresh_->setGeometry(w - 20, heading + 1, 20, 20);
        iTunesRefresh_->setVisible(lower);
        iTunesProgress_->setGeometry(66, heading, std::max(0, w - 100), 19);
        delete_->setVisible(loadtoreq_->x() >= delete_->x() + delete_->width());
    });
}

// The lists' floating scroll bars come in after a section opened or closed; a parked list
// shows none.
void OpenPlaylistControl::showScrollBars() {
    for (ZuListBox* list : {files_, files1_}) list->FloatScroll->ShowMe();
}

void OpenPlaylistControl::DisclosureKelv_Action() {
    resizeDraw();
    host_.resizeFloatingScrollbars();
    showKelvaraPlaylists(false);
    files_->viewport()->update();
    files1_->viewport()->update();
    showScrollBars();
    store(SettingsIds::OwnPlaylistsExpanded, disclosureKelv_->isChecked());
}

// After a failed read of the library file: the section closes without reading it again.
void OpenPlaylistControl::closeMusicSection() {
    {
        const QSignalBlocker quiet(disclosureITunes_);
        disclosureITunes_->setChecked(false);
    }
    resizeDraw();
    store(SettingsIds::ITunesPlaylistsExpanded, false);
}

// An empty music list is filled whichever way the section went.
void OpenPlaylistControl::DisclosureiTunes_Action() {
    resizeDraw();
    host_.resizeFloatingScrollbars();
    files_->viewport()->update();
    files1_->viewport()->update();
    showScrollBars();
    if (files1_->RowCount() == 0) {
        iTunesRefreshing = true;
        setITunesProgressVisible(true);
        showiTunesPlaylists();
    }
    store(SettingsIds::ITunesPlaylistsExpanded, disclosureITunes_->isChecked());
}
