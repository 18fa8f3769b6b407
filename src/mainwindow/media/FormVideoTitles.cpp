/*
 * Feeds the title overlay from the running program and passes overlay requests on to the options
 * window. That window is made lazily: overlayOn, showOverlay and the menu command go through
 * options() and so create it, while overlayExists, setOverlayVisible and the quit handler test
 * options_ and leave it unmade. The host overrides ask form1, the library, the play log and the
 * player host afresh at each call, so nothing here can go stale.
 */
#include "mainwindow/media/FormVideoTitles.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZualbumArt.h"
#include "core/CatchAll.h"
#include "core/encodedecode_logging.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/CoverExport.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/form1.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"

FormVideoTitles& FormVideoTitles::attach(form1& window) {
    FormVideoTitles* found = of(window);
    return found ? *found : *new FormVideoTitles(window);
}

FormVideoTitles* FormVideoTitles::of(const form1& window) {
    return window.findChild<FormVideoTitles*>(QString(), Qt::FindDirectChildrenOnly);
}

FormVideoTitles::FormVideoTitles(form1& window) : QObject(&window), w_(window) {
    registerCommands();
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        catchAll("VideoTitleOptions.Close", [&] {
            // Without this test, quitting would build the options window only to close it.
            if (options_) options_->closeForQuit();
        });
    });
}

FormVideoTitles::~FormVideoTitles() = default;

VideoTitleOptions& FormVideoTitles::options() {
    // The window gets this object as its host and is owned by it, so the host outlives it.
    // makeWebTitlePageView is handed over as a function, not called here.
    if (!options_) options_ = std::make_unique<VideoTitleOptions>(*this, makeWebTitlePageView);
    return *options_;
}

// Video > Overlay Options... answers from every window of the program.
void FormVideoTitles::registerCommands() {
    // Guards the application-wide handler, which can be called after this object is destroyed; it
    // then returns false.
    const QPointer<FormVideoTitles> self(this);
    Menu::instance().commands().addApplicationHandler(
        QStringLiteral("VideoOverlayOptions"), [self] {
            if (!self) return false;
            catchAll("App.VideoOverlayOptions", [&] { self->options().showDialog(); });
            return true;
        });
}

bool FormVideoTitles::overlayOn() { return options().overlayOn(); }

bool FormVideoTitles::overlayExists() const { return options_ && options_->overlayExists(); }

void FormVideoTitles::showOverlay() {
    catchAll("VideoTitleOptions.ShowNowPlayingOverlay", [&] { options().ShowNowPlayingOverlay(); });
}

void FormVideoTitles::setOverlayVisible(bool visible) {
    // Before the options window is made the request is dropped, not remembered for later.
    if (options_) options_->setOverlayVisible(visible);
}

std::int64_t FormVideoTitles::currentPlayingRecord() { return w_.currentPlayingRecord; }

VideoTitlesHost::TrackTexts FormVideoTitles::trackTexts(std::int64_t record) {
    const zuDb& db = zuDbMod::zuData();
    return {db.title(record, 0), db.artistFull(record, 0), db.album(record, 0), db.year(record, 0)};
}

bool FormVideoTitles::coverShown() {
    const ZualbumArt* art = w_.AlbumArt();
    // The view has to exist, hold a picture and have picAvailable set; a picture alone does not
    // count as a shown cover.
    return art && !art->picImage().isNull() && art->picAvailable;
}

bool FormVideoTitles::playLogWritePending() {
    // Stays true until both are finished: the log's own write and the export of the playing
    // track's picture.
    return PlayLog::instance().writePending() || Logging::coverExport().nowPlayingPictureOnItsWay();
}

QString FormVideoTitles::nowPlayingPicture(std::int64_t record) {
    // Without a library there is no UniqueID to look the picture up by, so the answer is an empty
    // string.
    if (!zuDbMod::hasZuData()) return {};
    return Logging::coverExport().nowPlayingPictureOf(zuDbMod::zuData().UniqueID(record, 0));
}

bool FormVideoTitles::excludedFromLogging(std::int64_t record) {
    return encodedecode::inLoggingExcludeCategoriesList(record);
}

QWidget* FormVideoTitles::videoWindow() { return &avengine::host(); }

bool FormVideoTitles::videoShowing() { return avengine::host().showing; }
