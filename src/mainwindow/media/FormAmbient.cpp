#include "mainwindow/media/FormAmbient.h"

#include <QFileInfo>

#include "app/App.h"
#include "app/VideoModes.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "mainwindow/playlist/SelectedRecords.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "tools/ImportProgress.h"
#include "tools/WindowEffects.h"

FormAmbient& FormAmbient::attach(form1& window, QWidget& frame, const QRect& place) {
    FormAmbient* found = of(window);
    return found ? *found : *new FormAmbient(window, frame, place);
}

FormAmbient* FormAmbient::of(const form1& window) {
    return window.findChild<FormAmbient*>(QString(), Qt::FindDirectChildrenOnly);
}

AmbientPlaylistControl* FormAmbient::livePane() {
    form1* w = form1::live();
    FormAmbient* form = w ? of(*w) : nullptr;
    return form ? &form->pane() : nullptr;
}

FormAmbient::FormAmbient(form1& window, QWidget& frame, const QRect& place)
    : QObject(&window), w_(window) {
    pane_ = new AmbientPlaylistControl(*this, &frame);
    pane_->setGeometry(place);
    pane_->hide();
    w_.AmbientPlaylist = pane_;
    w_.startup.standIns.ambientPlaylist = pane_;
}

FormAmbient::~FormAmbient() = default;

void FormAmbient::rowsLoaded(const PlaylistPreviewRows& rows) {
    catchAll("AmbientPlaylistControl.rowsLoaded", [&] {
        AmbientPlaylistControl& p = *pane_;
        p.ClearPlaylist(true);
        for (const Index record : rows.records)
            if (record > 0) p.AddRow(record, false);
        p.renumberRows(false);
        p.avList()->setListIndex(0);
        if (const std::optional<bool> start = std::exchange(pendingStart_, std::nullopt)) {
            if (*start) p.Shuffle(true);
            p.PlayStart();
        }
    });
}

double FormAmbient::openItem(Index record, int player) {
    return avengine::host().openFile(QFileInfo(), record, player, false, false);
}

void FormAmbient::playAt(double seconds, int player) {
    avengine::host().playAtSample(seconds, player);
}

void FormAmbient::silence(int player) { avengine::host().changeVolume(0, -1, player); }

double FormAmbient::position(int player) {
    MyPlayer* p = avengine::host().player(player);
    return p ? p->GetPosition() : 0.0;
}

void FormAmbient::clearPlayer(int player) { avengine::host().clearPlayer(player); }

bool FormAmbient::playerHasVideo(int player) { return avengine::host().playerHasVideo(player); }

void FormAmbient::showPlayerView(int player) { avengine::host().showPlayerView(player); }

void FormAmbient::showMenuBar(bool show) { avengine::host().showMenuBar(show); }

bool FormAmbient::videoWindowVisible() { return avengine::host().isVisible(); }

bool FormAmbient::videoWindowFullScreen() { return avengine::host().isFullScreen(); }

bool FormAmbient::videoMenuChecked(const QString& item) { return formvideomenu::checked(item); }

void FormAmbient::videoAlwaysOn() {
    if (App* app = App::instance()) app->video().VideoAlwaysOnMethod();
}

void FormAmbient::videoOnWithVideoTrack() {
    if (App* app = App::instance()) app->video().videoOnWithVideoTrackMethod();
}

FormAmbient::Index FormAmbient::currentDeckChannel() {
    return w_.DeckCurrent ? w_.DeckCurrent->Channel : -1;
}

void FormAmbient::playLogLine(const QString& line) { Logging::writeLine(line); }

// The report window fades in, then takes the lines after what it holds.
void FormAmbient::report(const QString& text) {
    report1& window = report1::instance();
    encodedecode::fadeMe(&window, false);
    window.displayline(text);
}

bool FormAmbient::noDialogs() { return w_.nodialogs; }

void FormAmbient::setCurrentSelectedRecord(Index record) {
    w_.currentSelectedRecord = record;
    buttonstates::refreshButtons(w_);
}

void FormAmbient::ambientListFocused() {
    w_.multiSelectList = nullptr;
    w_.ksel = 8;
}

std::vector<FormAmbient::Index> FormAmbient::multiSelectRecords() {
    return selectedRecords(w_.multiSelectList);
}

void FormAmbient::previewToggle() {
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) preview->deck().previewToggle();
}

QFont FormAmbient::playlistFont() {
    cPlaylistControl* playlist = w_.cPlaylist();
    ZuList* list = playlist ? playlist->list() : nullptr;
    if (!list) return pane_->avList()->font();
    QFont font = pane_->avList()->font();
    if (!list->fontface.isEmpty()) font.setFamily(list->fontface);
    if (list->fontsize > 0) font.setPointSize(list->fontsize);
    return font;
}

void FormAmbient::showPlaylistPane() { RightPaneViews::of(w_).AmbientView(true); }

void FormAmbient::showOverlayOptions() {
    if (FormVideoTitles* titles = FormVideoTitles::of(w_)) titles->options().showDialog();
}

QString FormAmbient::playlistsFolder() { return ::playlistsFolder(); }

QString FormAmbient::backupName() {
    return w_.playlistBackupFilename(QStringLiteral(".Ambient Backup"));
}

void FormAmbient::playlistsFolderChanged() {
    if (w_.currentView.compare(QLatin1String("playlists"), Qt::CaseInsensitive) != 0) return;
    if (OpenPlaylistControl* pane = openPlaylists()) pane->showKelvaraPlaylists(true);
}

// A file the library lacks is imported with the shared progress window, which goes again once
// the record is there.
FormAmbient::Index FormAmbient::resolveLocation(const QString& location) {
    if (!zuDbMod::hasZuData()) return 0;
    const Index record =
        zuDbMod::zuData().resolvePlaylistRecord(QString(), location, QString(), true, true, false);
    Seam<ImportProgress>::get().hideme();
    return record;
}
