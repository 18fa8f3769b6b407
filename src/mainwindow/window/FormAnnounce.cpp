#include "mainwindow/window/FormAnnounce.h"

#include <QApplication>
#include <QLineEdit>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"
#include "platform/system/SpeechOutput.h"

FormAnnounce& FormAnnounce::attach(form1& window) {
    FormAnnounce* found = window.findChild<FormAnnounce*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormAnnounce(window);
}

FormAnnounce::FormAnnounce(form1& window)
    : QObject(&window),
      w_(window),
      announcer_([](const QString& text) { platform::speakInterrupting(text); }) {
    Menu::instance().commands().addWindowHandler(
        &window, QStringLiteral("PlaybackAnnounceSelection"),
        [this] { return PlaybackAnnounceSelection_Action(); });
}

AnnounceFocus FormAnnounce::focus() const {
    AnnounceFocus f;
    f.code = w_.ksel;
    f.mixerShown = w_.mixerButt() && w_.mixerButt()->value();
    if (cPlaylistControl* pane = f.code == 1   ? w_.cLibrary()
                                 : f.code == 2 ? w_.cPlaylist()
                                               : nullptr)
        f.row = pane->list()->listIndex();
    if (f.code == 4) {
        cPlaylistControl* playlist = w_.cPlaylist();
        f.playlistFilterField = playlist && QApplication::focusWidget() &&
                                QApplication::focusWidget() ==
                                    static_cast<QWidget*>(playlist->header()->search()->input());
    }
    if (f.code == 5 && w_.ControllerRight) f.deckIsCurrent = w_.ControllerRight->isCurrentDeck();
    if (f.code == 6 && w_.ControllerLeft) f.deckIsCurrent = w_.ControllerLeft->isCurrentDeck();
    return f;
}

std::optional<AnnounceRecord> FormAnnounce::record() const {
    const std::int64_t r = w_.currentSelectedRecord;
    if (r <= 0 || !zuDbMod::hasZuData()) return std::nullopt;
    const zuDb& db = zuDbMod::zuData();
    return AnnounceRecord{db.title(r, 0),      db.artistFull(r, 0), db.album(r, 0),
                          db.year(r, 0),       db.introTime(r, 0),  db.displayTime(r, 0, true),
                          db.categories(r, 0), db.bpm(r, 0)};
}

bool FormAnnounce::PlaybackAnnounceSelection_Action() {
    return catchAll(
        "form1.PlaybackAnnounceSelection",
        [this] {
            const cPlaylistControl* playlist = w_.cPlaylist();
            const QString caption = playlist ? playlist->myTime : QString();
            return announcer_.announce(announcer_.text(focus(), record(), caption),
                                       platform::ticks());
        },
        false);
}
