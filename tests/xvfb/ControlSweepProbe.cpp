// Every control the main window draws enabled, and every enabled item of its menus, pressed
// with xdotool's pointer on the program's window as main() builds it, under a real X server
// with a window manager (run_program.sh). Each press must have an effect that shows in the
// program's state: a window or dialog, a check mark or an item's text, a button's state, a
// pane's view or list, the keyboard focus, a deck, a setting, a report. The table says for
// each control what that effect is; a control drawn enabled that the table does not know
// fails too, so that a new control is given its row. Exit status 0 when every row holds.
//
// KELVARA_SWEEP_CENSUS=1 prints, for every control and item, what its press changed;
// KELVARA_SWEEP_OFF_TOO=1 presses the rows switched off as well, to see what they do now.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "controls/MenuChoice.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuRotaryKnob.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "platform/system/FileReveal.h"
#include "platform/system/SpeechOutput.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "preferences/admin/PasswordProtection.h"
#include "support/ToneStation.h"
#include "tools/ProductSite.h"
#include "xvfb/PaneSwitch.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using State = std::map<QString, QString>;

// The fields the playlist's sorts read, by tone: each sort orders the three tones otherwise
// than the library does and otherwise than Reverse Sort does, so that every sort of a
// reversed playlist shows. (The titles and the artist stay in the library's order; only one
// tone has a tempo and none a category, as the decks' tempo buttons and the category
// browser's rows need them so.) The first
// tone, which goes on air, plays for a minute: no segue comes while a row moves it.
struct ToneFields {
    int hz, seconds;
    const char *album, *year, *segue, *bpm, *plays, *popularity, *mood, *chart;
    int addedYear;
};
constexpr ToneFields kTones[] = {
    {440, 60, "Zenith", "2003", "00:50.00", "0.0", "300", "2", "3", "10", 2020},
    {660, 6, "Atlas", "2001", "00:04.00", "90.0", "100", "3", "1", "20", 2022},
    {880, 6, "Meridian", "2002", "00:06.00", "0.0", "200", "1", "2", "5", 2021},
};

// Three tones in the library of the default data folder, with the fields above.
void writeLibrary() {
    std::vector<std::pair<int, double>> tones;
    for (const ToneFields& t : kTones) tones.emplace_back(t.hz, t.seconds);
    probeprogram::writeToneLibrary(tones, [](zuDb& db, std::int64_t r, std::size_t i) {
        const ToneFields& t = kTones[i];
        db.UniqueID(r, 0, db.generateNewUniqueID(QDateTime(QDate(t.addedYear, 1, 1), {})));
        db.album(r, 0, QLatin1String(t.album));
        db.year(r, 0, QLatin1String(t.year));
        db.segueTime(r, 0, QLatin1String(t.segue));
        db.bpm(r, 0, QLatin1String(t.bpm));
        db.playcount(r, 0, QLatin1String(t.plays));
        db.popularity(r, 0, QLatin1String(t.popularity));
        db.energyMood(r, 0, QLatin1String(t.mood));
        db.highestChart(r, 0, QLatin1String(t.chart));
    });
}

QString nameOf(const QWidget* w) {
    return w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
}

// Dialogs that run their own event loop are noted and closed as a person closes them: the
// button `answer` names when it is set, else Escape; one that stays up after that is
// rejected and named, as no person could close it. A page the program would show in the
// browser, a file it would show in the file manager and a text it would speak are noted.
class ModalCloser : public QObject {
  public:
    ModalCloser() {
        productsite::setPageOpenerForTesting(
            [this](const QUrl& page) { seen << QStringLiteral("page ") + page.toString(); });
        platform::setRevealActionForTesting([this](const QString& path) {
            seen << QStringLiteral("reveal ") + QFileInfo(path).fileName();
            return true;
        });
        platform::setSpeakerForTesting([this](const QString&) {
            seen << QStringLiteral("spoken");
            return true;
        });
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* popup = QApplication::activePopupWidget();
                popup && !ownMenus.count(popup)) {
                seen << QStringLiteral("popup ") + nameOf(popup);
                popup->close();
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                met_ = nullptr;
                return;
            }
            if (modal != met_) {
                met_ = modal;
                metAt_.start();
                closing_.invalidate();
                seen << (modal->windowTitle().isEmpty() ? modal->objectName()
                                                        : modal->windowTitle());
            }
            // The window manager gives the dialog the keyboard first: Escape goes to it then.
            if (!closing_.isValid() && QApplication::activeWindow() == modal) {
                closing_.start();
                closeAsAPerson(modal);
            } else if ((closing_.isValid() ? closing_ : metAt_).elapsed() > 3000) {
                std::printf(
                    "  closer: %s stayed up, not closed as a person closes it; "
                    "rejected\n",
                    qPrintable(nameOf(modal)));
                met_ = nullptr;
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer_.start();
    }
    ~ModalCloser() override {
        productsite::setPageOpenerForTesting(nullptr);
        platform::setRevealActionForTesting(nullptr);
        platform::setSpeakerForTesting(nullptr);
    }
    QStringList seen;
    // The menus the sweep opens itself stay open; any other popup (a menu a press opened
    // with its own event loop, even while the sweep's menu is still closing) is closed.
    std::set<const QWidget*> ownMenus;
    // The text of the button pressed in the next question; Escape when empty.
    QString answer;

  private:
    void closeAsAPerson(QWidget* modal) {
        if (!answer.isEmpty())
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove(u'&') == answer) {
                    const QPoint at = b->mapToGlobal(b->rect().center());
                    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                             "1"});
                    return;
                }
        xdotool({"key", "Escape"});
    }

    QTimer timer_;
    QPointer<QWidget> met_;
    QElapsedTimer metAt_, closing_;
};

// The name of a control in the table: its own and its parent's ("play@MasterLibPlayCanvas");
// the decks' controls, which carry no names, by the deck's member ("left.playbutt"); any
// other unnamed control by its class, its parent and its place among its unnamed siblings.
std::map<const QWidget*, QString>& deckNames() {
    static std::map<const QWidget*, QString> names;
    return names;
}

void nameTheDecks(form1& w) {
    for (auto [deck, side] :
         {std::pair{w.ControllerLeft, "left."}, {w.ControllerRight, "right."}}) {
        if (!deck) continue;
        const std::pair<QWidget*, const char*> members[] = {{deck->cuebutt, "cuebutt"},
                                                            {deck->REW, "REW"},
                                                            {deck->PauseButt, "PauseButt"},
                                                            {deck->Back, "Back"},
                                                            {deck->Forward, "Forward"},
                                                            {deck->playbutt, "playbutt"},
                                                            {deck->FF, "FF"},
                                                            {deck->pitchLock, "pitchLock"},
                                                            {deck->pitchup, "pitchup"},
                                                            {deck->pitchdown, "pitchdown"},
                                                            {deck->matchbpm, "matchbpm"},
                                                            {deck->default_, "default"},
                                                            {deck->bump, "bump"},
                                                            {deck->dip, "dip"},
                                                            {deck->tap, "tap"},
                                                            {deck->searchBPM, "searchBPM"},
                                                            {deck->memSet, "memSet"},
                                                            {deck->loopButt, "loopButt"},
                                                            {deck->pitchBar, "pitchBar"},
                                                            {deck->pitchFineBar, "pitchFineBar"}};
        for (auto [control, member] : members)
            if (control) deckNames()[control] = QLatin1String(side) + QLatin1String(member);
        // The track box holds the deck's keyboard: named by its side, so that the keyboard
        // going from one deck to the other shows.
        if (deck->selectionBox)
            deckNames()[deck->selectionBox] = QLatin1String(side) + "selectionBox";
        for (int i = 0; i < 5; ++i)
            if (QWidget* m = deck->mem(i))
                deckNames()[m] = QStringLiteral("%1mem%2").arg(side).arg(i);
    }
    if (Mixer* m = w.mixerWin) {
        const std::pair<QWidget*, const char*> members[] = {
            {m->mixPreviewButtLeft(), "mixPreviewButtLeft"},
            {m->mixPreviewButtRight(), "mixPreviewButtRight"},
            {m->advance(), "advance"},
            {m->pan(), "pan"},
            {m->autocross(), "autocross"},
            {m->autoslamfade(), "autoslamfade"},
            {m->autofadecut(), "autofadecut"},
            {m->autoslamtoggle(), "autoslamtoggle"},
            {m->leftOutLevel(), "leftOutLevel"},
            {m->rightOutLevel(), "rightOutLevel"},
            {m->TrebLeft(), "TrebLeft"},
            {m->MidLeft(), "MidLeft"},
            {m->BassLeft(), "BassLeft"},
            {m->TrebRight(), "TrebRight"},
            {m->MidRight(), "MidRight"},
            {m->BassRight(), "BassRight"}};
        for (auto [control, member] : members)
            if (control) deckNames()[control] = QStringLiteral("mixer.") + QLatin1String(member);
    }
}

QString controlName(const QWidget* c) {
    if (auto it = deckNames().find(c); it != deckNames().end()) return it->second;
    const QString parent = c->parentWidget() ? c->parentWidget()->objectName() : QString();
    if (!c->objectName().isEmpty()) return c->objectName() + u'@' + parent;
    int place = 0;
    if (c->parentWidget())
        for (QObject* sibling : c->parentWidget()->children()) {
            if (sibling == c) break;
            auto* w = qobject_cast<QWidget*>(sibling);
            if (w && w->objectName().isEmpty() && w->metaObject() == c->metaObject()) ++place;
        }
    return QStringLiteral("unnamed %1#%2@%3")
        .arg(QLatin1String(c->metaObject()->className()))
        .arg(place)
        .arg(parent);
}

void addListState(State& s, const QString& name, ZuList* list) {
    if (!list) return;
    s[QStringLiteral("list:") + name] = QStringLiteral("%1 rows, %2 selected, cue %3, mode %4")
                                            .arg(list->listCount)
                                            .arg(list->selCount)
                                            .arg(list->cueOffset)
                                            .arg(list->mode);
}

// The titles the playlist queues after its cue point, in order (the sorts reorder them), and
// the library's records that carry the red played mark.
void addQueueAndMarks(State& s, const ZuList& playlist) {
    if (!zuDbMod::hasZuData()) return;
    zuDb& db = zuDbMod::zuData();
    QStringList queue;
    for (int i = 1; i <= playlist.cueCount(); ++i) queue << db.title(playlist.CuedRecord(i), 0);
    s[QStringLiteral("queue")] = queue.join(QStringLiteral(", "));
    constexpr std::int64_t kPlayedMark = 2;
    QStringList played;
    for (zuDb::Index r = 1; r <= db.recordCount(); ++r)
        if (db.inPlaylistMark(r, 0) == kPlayedMark) played << db.title(r, 0);
    s[QStringLiteral("played")] = played.join(QStringLiteral(", "));
}

void addSettings(State& s) {
    if (ZuPreferences* prefs = encodedecode::ZuPrefs()) prefs->Synchronize();
    QFile ini(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Kelvara/Kelvara.ini"));
    if (!ini.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : ini.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            s[QStringLiteral("setting:") + line.left(eq)] = QString::fromUtf8(line.mid(eq + 1));
    }
}

// The position of the deck on air less the time of the clock: steady while it plays on, it
// moves by the steps the transport items take.
std::optional<double> onAirOffset(form1& w) {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    Controler* d = w.DeckCurrent;
    if (!d || !w.playlistStarted || !avengine::exists() || !d->playing) return std::nullopt;
    MyPlayer* player = avengine::host().player(d->Channel);
    if (!player) return std::nullopt;
    return player->GetPosition() - clock.elapsed() / 1000.0;
}

// The offset taken before each press.
double& onAirBaseline() {
    static double baseline = 0;
    return baseline;
}

// A step of five seconds either way, or a jump to near the track's end, told apart from the
// drift of a playing deck by a margin of seconds.
QString movedText(double moved) {
    if (moved <= -2.5) return QStringLiteral("moved back");
    if (moved >= 15) return QStringLiteral("moved far ahead");
    if (moved >= 2.5) return QStringLiteral("moved ahead");
    return QStringLiteral("steady");
}

// The knobs' values, and what they set: each deck's speed and tempo shown, the master
// volume, the crossfader, the decks' set levels and their players' equaliser.
void addKnobsAndLevels(State& s, form1& w) {
    for (auto* k : w.findChildren<ZuKnob*>())
        s[QStringLiteral("knob:") + controlName(k)] = QString::number(k->value());
    for (auto* k : w.findChildren<ZuRotaryKnob*>())
        s[QStringLiteral("knob:") + controlName(k)] = QString::number(k->value());
    s[QStringLiteral("level:master")] = QString::number(w.mastervol);
    s[QStringLiteral("level:crossfader")] = QString::number(w.mixlevel);
    for (auto [d, side] : {std::pair{w.ControllerLeft, "left"}, {w.ControllerRight, "right"}}) {
        if (!d || d->Channel < 1 || d->Channel >= std::int64_t(w.outpitch.size())) continue;
        const auto n = std::size_t(d->Channel);
        const double rate = w.outpitch[n];
        s[QStringLiteral("speed:") + QLatin1String(side)] =
            rate == 1 ? QStringLiteral("normal")
                      : QStringLiteral("%1 %2").arg(rate > 1 ? "faster" : "slower").arg(rate);
        if (d->bpm) s[QStringLiteral("bpm:") + QLatin1String(side)] = d->bpm->text();
        s[QStringLiteral("level:") + QLatin1String(side)] = QString::number(w.outvolset[n]);
        if (MyPlayer* player = avengine::host().player(d->Channel)) {
            std::int64_t bass = 0, treble = 0, mid = 0;
            player->getBassAndTreble(bass, treble, mid);
            s[QStringLiteral("eq:") + QLatin1String(side)] =
                QStringLiteral("bass %1 treble %2 mid %3").arg(bass).arg(treble).arg(mid);
        }
    }
}

State stateOf(form1& w, const ModalCloser& modals) {
    State s;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible() && !qobject_cast<QMenu*>(top) &&
            !top->inherits("QTipLabel"))
            s[QStringLiteral("window:") + nameOf(top)] = QStringLiteral("shown");
    s[QStringLiteral("modals")] = modals.seen.join(u',');
    for (const MenuIndexEntry& e : Menu::instance().index().entries()) {
        QAction* a = e.action;
        if (!a || a->isSeparator()) continue;
        if (a->isCheckable())
            s[QStringLiteral("check:") + a->objectName()] = a->isChecked() ? "on" : "off";
        s[QStringLiteral("text:") + a->objectName()] = a->text();
    }
    for (auto* b : w.findChildren<ZuButtonMod::ZuButton*>())
        s[QStringLiteral("button:") + controlName(b)] =
            QStringLiteral("%1%2%3 %4")
                .arg(b->value() ? "lit" : "dark", b->isVisible() ? "" : " hidden",
                     b->isEnabled() ? "" : " disabled", b->pdf);
    for (auto* b : w.findChildren<ZuPushButton*>())
        s[QStringLiteral("push:") + controlName(b)] =
            QStringLiteral("%1 %2").arg(b->Value() ? "down" : "up", b->Caption());
    s[QStringLiteral("view:left")] = w.currentView;
    s[QStringLiteral("view:right")] = w.currentViewRight;
    s[QStringLiteral("playlist")] = w.playlistStarted ? "started" : "stopped";
    s[QStringLiteral("admin")] = w.adminmode ? "on" : "off";
    s[QStringLiteral("fullscreen")] = w.isFullScreen() ? "on" : "off";
    if (w.volControl()) s[QStringLiteral("volume")] = QString::number(w.volControl()->value());
    addListState(s, QStringLiteral("library"), w.cLibrary()->list());
    addListState(s, QStringLiteral("playlist"), w.cPlaylist()->list());
    addQueueAndMarks(s, *w.cPlaylist()->list());
    if (QWidget* f = QApplication::focusWidget())
        s[QStringLiteral("focus")] =
            deckNames().count(f) ? deckNames().at(f)
                                 : f->objectName() + u'@' +
                                       (f->parentWidget() ? f->parentWidget()->objectName() : "");
    for (auto [d, side] : {std::pair{w.ControllerLeft, "left"}, {w.ControllerRight, "right"}}) {
        if (!d) continue;
        s[QStringLiteral("deck:") + QLatin1String(side)] =
            QStringLiteral("record %1 %2, pitch %3/%4")
                .arg(d->dbRecord())
                .arg(d->playing ? "playing" : "")
                .arg(d->pitchBar ? d->pitchBar->value() : 0)
                .arg(d->pitchFineBar ? d->pitchFineBar->value() : 0);
        // Where the deck is cued, in hundredths of a second: the seek buttons move it.
        s[QStringLiteral("cue:") + QLatin1String(side)] = QString::number(d->CueMark, 'f', 2);
    }
    // How far the deck on air moved from where its playing took it since the press.
    if (const std::optional<double> offset = onAirOffset(w))
        s[QStringLiteral("onair")] = movedText(*offset - onAirBaseline());
    for (std::size_t i = 1; i < w.outpitch.size(); ++i)
        s[QStringLiteral("rate:%1").arg(i)] = QString::number(w.outpitch[i]);
    addKnobsAndLevels(s, w);
    s[QStringLiteral("report")] = report1::instance().isVisible() ? report1::instance().text() : "";
    addSettings(s);
    const QFileInfo library(QDir::homePath() +
                            QStringLiteral("/Music/Kelvara/Library/Kelvara Database"));
    s[QStringLiteral("file:library")] = library.lastModified().toString(Qt::ISODateWithMs);
    return s;
}

QStringList changes(const State& before, const State& after) {
    QStringList out;
    for (const auto& [k, v] : after) {
        auto it = before.find(k);
        if (it == before.end() || it->second != v) out << k + QStringLiteral(" -> ") + v.left(60);
    }
    for (const auto& [k, v] : before)
        if (!after.count(k)) out << k + QStringLiteral(" gone");
    return out;
}

// The controls a person can press: drawn, enabled, reached by the pointer.
bool pressable(QWidget* c, form1& w) {
    if (!c->isVisible() || !c->isEnabled() || c->window() != &w) return false;
    const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
    return w.rect().intersects(r) && r.width() > 2 && r.height() > 2;
}

// One row of the table: a control (its name and its parent's, "name@parent") or a menu item
// ("menu:" and its name), and the effect its press must have: the start of a state line
// that changes ("window:Log", "check:PlaylistAutoseg", "modals") and the effect in words.
// A row with `off` set is not pressed: the control is being mended and `off` says what is
// wrong. A row with `first` has that control pressed before it: the one that enables it;
// for a menu item, `first` may name another item ("menu:...") or a step of kFirstSteps
// that sets up the state in which its press shows. A menu item whose row has `answer`
// has that button pressed in the question it asks (Escape declines any other). A menu
// item whose row has `disabled` must be drawn disabled or hidden, for the reason it gives.
// How a control is worked: a press and release; a drag of a knob's cap along its bar (and
// back afterwards); a press held down while the effect is judged, whose release must undo
// it; a series of taps.
enum class Gesture { Press, Drag, Hold, Taps };
// A state the press needs that no single press of a control sets up: a playlist row chosen,
// or a tempo tapped on the deck (three taps of its Tap button).
enum class Setup { None, ThirdPlaylistRowChosen, TempoTapped };

struct Row {
    const char* control;
    const char* effect;
    const char* what;
    const char* off = nullptr;
    const char* first = nullptr;
    const char* answer = nullptr;
    const char* disabled = nullptr;
    Gesture gesture = Gesture::Press;
    Setup setup = Setup::None;
};

// The set-up steps a menu row's `first` may name, besides a menu item.
const std::map<QString, std::function<void()>>& firstSteps() {
    static const std::map<QString, std::function<void()>> steps = {
        // Password protection on, as its box in the preferences turns it on: administration
        // mode off and File > Administration Mode shown; the protected items ask for the
        // password then.
        {QStringLiteral("password protection on"), [] { passwordprotection::apply(true); }},
    };
    return steps;
}

// Controls being mended elsewhere carry what is wrong in their `off` text.
constexpr const char* kQuit =
    "ends the program, and the sweep with it, where nothing asks first (XvfbProgram quits by "
    "Ctrl+Q)";
// The first steps of menu rows: the playlist reversed, so that each sort shows; the
// playlist started, so that the deck on air plays (and moved on, so that it can go back).
constexpr const char* kReversed = "menu:SortByReverseSort";
constexpr const char* kStarted = "menu:PlaylistStartPlaylist";
constexpr const char* kStartedOn = "menu:PlaylistStartPlaylist, menu:PlaybackFF";

const Row kTable[] = {
    // The main window's buttons.
    {"autoseg@MasterLibPlayCanvas", "check:PlaylistAutoseg", "switches automatic segues"},
    {"mixerButt@MasterLibPlayCanvas", "button:mixerButt@MasterLibPlayCanvas", "hides the mixer"},
    {"randomButt@MasterLibPlayCanvas", "modals", "asks before it shuffles the playlist"},
    {"loadlist@MasterLibPlayCanvas", "button:loadlist@MasterLibPlayCanvas -> lit",
     "shows the saved playlists"},
    {"save@MasterLibPlayCanvas", "window:Save Playlist", "opens the Save Playlist window"},
    {"clearpl@MasterLibPlayCanvas", "modals", "asks before it clears the playlist"},
    {"playthru@MasterLibPlayCanvas", "button:playthru@MasterLibPlayCanvas -> lit",
     "turns the microphone on"},
    {"looppl@MasterLibPlayCanvas", "button:looppl@MasterLibPlayCanvas -> lit",
     "loops the playlist"},
    {"jumpto@MasterLibPlayCanvas", "list:playlist -> 3 rows, 1 selected, cue 2",
     "makes the chosen playlist row the next to play", nullptr, nullptr, nullptr, nullptr,
     Gesture::Press, Setup::ThirdPlaylistRowChosen},
    {"PL_rew@MasterLibPlayCanvas", "list:playlist", "steps the cue position forward"},
    {"Segway@MasterLibPlayCanvas", "playlist -> started", "segues, starting a stopped playlist"},
    {"segandset@MasterLibPlayCanvas", "playlist -> started",
     "segues and sets, starting a stopped playlist"},
    {"play@MasterLibPlayCanvas", "playlist -> started", "starts the stopped playlist"},
    {"Logbutt@MasterLibPlayCanvas", "window:Log", "opens the log window"},
    {"volControl@MasterLibPlayCanvas", "level:master", "sets the master volume", nullptr, nullptr,
     nullptr, nullptr, Gesture::Drag},
    {"eventsToggle@MasterLibPlayCanvas", "check:PlaylistEventsOn", "switches the events"},
    {"avViewButt@MasterLibPlayCanvas", "view:right -> ambient", "shows the ambient video playlist"},
    {"insertBreakButt@MasterLibPlayCanvas", "list:playlist", "inserts a break row"},
    {"settings@MasterLibPlayCanvas", "window:Settings", "opens the preferences"},
    {"Note@MasterLibPlayCanvas", "modals -> Note Request", "asks for the request note"},
    {"previewbutt@MasterLibPlayCanvas", "button:pCurrentPos@MasterLibPlayCanvas",
     "previews the chosen track"},
    {"edit@MasterLibPlayCanvas", "modals -> Tone 440",
     "opens the track editor on the chosen track"},
    {"hotkeysbutt@MasterLibPlayCanvas", "window:Hot Keys", "opens the sound effects"},
    {"addsong@MasterLibPlayCanvas", "modals -> Import", "opens the Import window"},
    {"browseCategories@MasterLibPlayCanvas", "view:left -> category", "shows the category browser"},
    {"rulesToggle@MasterLibPlayCanvas", "check:PlaylistRulesOn", "switches the rules"},
    {"addnext@MasterLibPlayCanvas", "list:playlist", "adds the chosen track after the cued row"},
    {"addall@MasterLibPlayCanvas", "list:playlist", "adds every library row"},
    {"MagImage@search", "focus -> input@search", "opens the collapsed search field for typing"},
    {"rowsDisplayedPlist@footer", "list:", "switches the rows shown"},
    {"Requests2@MasterLibPlayCanvas", "button:Requests2@MasterLibPlayCanvas -> lit",
     "shows the requests"},
    // The category browser opened first: the reset closes it, as its button does.
    {"includeAudio@Footer", "push:includeAudio@Footer", "shows or hides the audio tracks", nullptr,
     "browseCategories@MasterLibPlayCanvas"},
    {"includeVideo@Footer", "push:includeVideo@Footer", "shows or hides the video tracks", nullptr,
     "browseCategories@MasterLibPlayCanvas"},
    // The mixer between the decks.
    {"mixer.mixPreviewButtLeft", "button:mixer.mixPreviewButtLeft -> lit",
     "puts the deck in the headphones"},
    {"mixer.mixPreviewButtRight", "button:mixer.mixPreviewButtRight -> lit",
     "puts the deck in the headphones"},
    {"mixer.advance", "playlist -> started", "advances, starting a stopped playlist"},
    {"mixer.autocross", "button:mixer.autocross", "chooses the crossfade"},
    {"mixer.autoslamfade", "button:mixer.autoslamfade", "chooses the slam fade"},
    {"mixer.autofadecut", "button:mixer.autofadecut", "chooses the fade and cut"},
    {"mixer.autoslamtoggle", "button:mixer.autoslamtoggle", "switches the slam"},
    {"mixer.pan", "level:crossfader", "crossfades between the decks", nullptr, nullptr, nullptr,
     nullptr, Gesture::Drag},
    {"mixer.leftOutLevel", "level:left", "sets the left deck's level", nullptr, nullptr, nullptr,
     nullptr, Gesture::Drag},
    {"mixer.rightOutLevel", "level:right", "sets the right deck's level", nullptr, nullptr, nullptr,
     nullptr, Gesture::Drag},
    {"mixer.TrebLeft", "eq:left", "sets the left deck's treble", nullptr, nullptr, nullptr, nullptr,
     Gesture::Drag},
    {"mixer.MidLeft", "eq:left", "sets the left deck's mid", nullptr, nullptr, nullptr, nullptr,
     Gesture::Drag},
    {"mixer.BassLeft", "eq:left", "sets the left deck's bass", nullptr, nullptr, nullptr, nullptr,
     Gesture::Drag},
    {"mixer.TrebRight", "eq:right", "sets the right deck's treble", nullptr, nullptr, nullptr,
     nullptr, Gesture::Drag},
    {"mixer.MidRight", "eq:right", "sets the right deck's mid", nullptr, nullptr, nullptr, nullptr,
     Gesture::Drag},
    {"mixer.BassRight", "eq:right", "sets the right deck's bass", nullptr, nullptr, nullptr,
     nullptr, Gesture::Drag},
    // The File menu.
    {"menu:FileFind", "focus -> input@search", "puts the keyboard in the library's search field"},
    {"menu:FileShowCategory", "view:left", "shows or hides the category browser"},
    {"menu:FilePreview", "button:pCurrentPos@MasterLibPlayCanvas", "previews the chosen track"},
    {"menu:FileNoteRequest", "modals -> Note Request", "asks for the request note"},
    {"menu:FileRequests", "button:Requests2@MasterLibPlayCanvas -> lit", "shows the requests"},
    {"menu:FileAdminMode", "modals -> Administration Mode", "asks for the administration password",
     nullptr, "password protection on"},
    {"menu:FileEdit", "modals -> Tone 440", "opens the track editor"},
    {"menu:FileEditCategories", "modals", "opens the category editor"},
    {"menu:FileShowHistory", "modals -> Play History", "shows the track's history"},
    {"menu:FileShowFile", "modals -> reveal tone440.wav", "shows the file in the file manager"},
    {"menu:FileImport", "modals -> Import", "opens the Import window"},
    {"menu:FileRemoveFile", "modals", "asks before it removes the file"},
    {"menu:FileRemoveFolders", "button:addall@MasterLibPlayCanvas", "shows the folders to remove"},
    {"menu:FileSaveLibrary", "file:library", "writes the library file"},
    {"menu:FileScanforMissingFiles", "modals", "reports the missing files"},
    {"menu:FileScanforDuplicateFiles", "modals -> Scan For Duplicates",
     "opens the duplicates scan"},
    {"menu:LibraryToolsReImportTags", "modals -> Import Metadata Tags",
     "asks which tags to read again"},
    {"menu:FileUpdateResourceTags", "modals", "asks before it writes the tags"},
    {"menu:LibraryToolsRefreshPlayCounts", "modals", "asks before it counts the plays again"},
    {"menu:FileExportLibrary", "modals -> Export Library as Text", "asks where to export"},
    {"menu:FileImportLibrary", "modals", "asks for the text to import"},
    {"menu:FileSelectUserDataFolder", "modals -> Select a Kelvara data folder",
     "asks for the data folder"},
    {"menu:LibraryToolsSyncNetworkedLibrary", "modals", "asks before it syncs the shared library"},
    {"menu:LibraryToolsLibraryTextCleaner", "modals -> Library Text Cleaner",
     "opens the text cleaner"},
    {"menu:LibraryToolsLibraryFileRenamer", "modals -> File Renamer", "opens the file renamer"},
    {"menu:LibraryToolsLogMerge", "modals -> Kelvara Log Merge", "opens the log merge"},
    {"menu:FilePrint", "modals", "opens the print dialog"},
    {"menu:FilePreferences", "window:Settings", "opens the preferences"},
    {"menu:FileQuit", "", "", kQuit},
    // The Edit menu.
    {"menu:EditSelectAll", "list:library", "selects every library row"},
    // The Playlist menu.
    {"menu:PlaylistStartStop", "deck:", "starts the playlist: the cued deck goes on air"},
    {"menu:PlaylistStartPlaylist", "playlist -> started", "starts the playlist"},
    {"menu:PlaylistSegueAdvance", "playlist -> started", "segues, starting a stopped playlist"},
    {"menu:PlaylistAutoseg", "check:PlaylistAutoseg", "switches automatic segues"},
    {"menu:PlaylistEventsOn", "check:PlaylistEventsOn", "switches the events"},
    {"menu:PlaylistRulesOn", "check:PlaylistRulesOn", "switches the rules"},
    {"menu:PlaylistSettingsMenu", "window:Settings", "opens the preferences"},
    {"menu:PlaylistPlaylistEvents", "focus -> EventsEnable@Events",
     "opens the preferences at the events"},
    {"menu:PlaylistPlaylistScheduler", "modals -> Administration Mode",
     "asks for the administration password before the scheduler", nullptr,
     "password protection on"},
    {"menu:PlaylistCategorySettings", "modals -> Administration Mode",
     "asks for the administration password before the category settings", nullptr,
     "password protection on"},
    {"menu:PlaylistLoad", "button:loadlist@MasterLibPlayCanvas -> lit",
     "shows the saved playlists"},
    {"menu:PlaylistSave", "window:Save Playlist", "opens the Save Playlist window"},
    {"menu:PlaylistSaveasCategory", "modals", "asks for the category's name"},
    {"menu:PlaylistClear", "modals -> Kelvara", "asks before it clears the playlist"},
    {"menu:PlaylistClearRedPlayedMarks", "played", "clears the played marks", nullptr,
     "menu:PlaylistSegueAdvance"},
    {"menu:SortbyTitle", "queue -> Tone 440, Tone 660, Tone 880",
     "sorts the reversed playlist by title", nullptr, kReversed},
    {"menu:SortbyArtist", "queue -> Tone 440, Tone 660, Tone 880",
     "sorts the reversed playlist by artist, then title", nullptr, kReversed},
    {"menu:SortbyAlbum", "queue -> Tone 660, Tone 880, Tone 440",
     "sorts the reversed playlist by album", nullptr, kReversed},
    {"menu:SortbyYear", "queue -> Tone 440, Tone 880, Tone 660",
     "sorts the reversed playlist by year, the newest first", nullptr, kReversed},
    {"menu:SortByTime", "queue -> Tone 660, Tone 880, Tone 440",
     "sorts the reversed playlist by time", nullptr, kReversed},
    {"menu:SortByBPMAscending", "queue -> Tone 660, Tone 880, Tone 440",
     "sorts the reversed playlist by tempo", nullptr, kReversed},
    {"menu:SortByBPDescending", "queue -> Tone 660, Tone 440, Tone 880",
     "sorts the reversed playlist by tempo, the fastest first", nullptr, kReversed},
    {"menu:SortByPlayCount", "queue -> Tone 440, Tone 880, Tone 660",
     "sorts the reversed playlist by plays, the most first", nullptr, kReversed},
    {"menu:SortbyPopularity", "queue -> Tone 880, Tone 440, Tone 660",
     "sorts the reversed playlist by popularity", nullptr, kReversed},
    {"menu:SortbyMood", "queue -> Tone 660, Tone 880, Tone 440",
     "sorts the reversed playlist by mood", nullptr, kReversed},
    {"menu:SortbyHighestChart", "queue -> Tone 880, Tone 440, Tone 660",
     "sorts the reversed playlist by highest chart place", nullptr, kReversed},
    {"menu:SortByDateAdded", "queue -> Tone 660, Tone 880, Tone 440",
     "sorts the reversed playlist by date added, the newest first", nullptr, kReversed},
    {"menu:SortByCategory", "queue -> Tone 440, Tone 660, Tone 880",
     "sorts the reversed playlist by category, then artist and title", nullptr, kReversed},
    {"menu:SortByReverseSort", "deck:right", "reverses the playlist: its first row, cued, changes"},
    {"menu:InsertBreakCurrentSelection", "list:playlist", "inserts a break row"},
    {"menu:InsertBreakNextPosition", "list:playlist", "inserts a break row"},
    {"menu:InsertBreakLastPosition", "list:playlist", "inserts a break row"},
    {"menu:PlaylistAdd5Random", "modals -> Kelvara",
     "says the library has too few tracks to add five"},
    {"menu:PlaylistRandomize", "modals", "asks before it shuffles the playlist"},
    {"menu:PlaylistDuplicateTrack", "list:playlist", "duplicates the chosen row"},
    {"menu:PlaylistRemoveDuplicates", "list:playlist -> 3 rows",
     "removes the duplicated row once asked", nullptr, "menu:PlaylistDuplicateTrack", "Remove"},
    {"menu:PlaylistCuePositionBack", "list:playlist", "steps the cue position back", nullptr,
     "menu:PlaylistCuePositionForward"},
    {"menu:PlaylistCuePositionForward", "list:playlist", "steps the cue position forward"},
    {"menu:PlaylistShowLog", "window:Log", "opens the log window"},
    // The Playback menu.
    {"menu:PlaybackMixer", "button:mixerButt@MasterLibPlayCanvas", "hides the mixer"},
    {"menu:PlaybackSoundEffects", "window:Hot Keys", "opens the sound effects"},
    {"menu:PlaybackPause", "text:PlaybackPause -> Play", "pauses the deck on air", nullptr,
     kStarted},
    {"menu:PlaybackSelectCurrentDeck", "focus", "gives the deck on air the keyboard"},
    {"menu:PlaybackSelectNextDeck", "focus", "gives the next deck the keyboard"},
    {"menu:PlaybackVolumeUp", "volume", "raises the master volume", nullptr,
     "menu:PlaybackVolumeDown"},
    {"menu:PlaybackVolumeDown", "volume", "lowers the master volume"},
    {"menu:PlaybackMicOnOff", "button:playthru@MasterLibPlayCanvas -> lit",
     "turns the microphone on"},
    {"menu:PlaybackAnnounceSelection", "modals -> spoken", "speaks the selection"},
    {"menu:PlaybackUseKeynoteShorcuts", "check:PlaybackUseKeynoteShorcuts",
     "switches the presenter keys"},
    {"menu:PlaybackRew", "onair -> moved back", "rewinds the deck on air", nullptr, kStartedOn},
    {"menu:PlaybackFF", "onair -> moved ahead", "fast-forwards the deck on air", nullptr, kStarted},
    {"menu:PlaybackEnd", "onair -> moved far ahead", "takes the deck on air to its ending", nullptr,
     kStarted},
    // The Video menu.
    {"menu:VideoOnWithVideoTrack", "check:VideoOnWithVideoTrack -> on",
     "opens the video window with a video track", nullptr, "menu:VideoAlwaysOff"},
    {"menu:VideoAlwaysOn", "check:VideoAlwaysOn", "keeps the video window open"},
    {"menu:VideoAlwaysOff", "check:VideoAlwaysOff", "keeps the video window closed"},
    {"menu:VideoOnlyShowAmbient", "check:VideoOnlyShowAmbient", "lets the ambient video override"},
    {"menu:VideoHalfSize", "check:VideoHalfSize", "sizes the video window"},
    {"menu:VideoNativeSize", "check:VideoNativeSize", "sizes the video window"},
    {"menu:VideoDoubleSize", "check:VideoDoubleSize", "sizes the video window"},
    {"menu:VideoFixedSize360p", "check:VideoFixedSize360p", "sizes the video window"},
    {"menu:VideoFixedSize720p", "check:VideoFixedSize720p", "sizes the video window"},
    {"menu:VideoFixedSize1080p", "check:VideoFixedSize1080p", "sizes the video window"},
    {"menu:VideoFullScreen", "check:VideoFullScreen", "shows the video full screen"},
    {"menu:VideoFullScreenStretch", "check:VideoFullScreenStretch", "shows the video full screen"},
    {"menu:VideoFullScreenZoomCrop", "check:VideoFullScreenZoomCrop",
     "shows the video full screen"},
    {"menu:VideoHideMenubarWhenFull", "check:VideoHideMenubarWhenFull",
     "hides the menu bar in full screen"},
    {"menu:VideoAmbientPlaylist", "view:right -> ambient", "shows the ambient video playlist"},
    {"menu:VideoOverlayOptions", "window:", "opens the overlay options"},
    // The Help menu.
    {"menu:HelpOnlineManual", "modals", "opens the User's Guide or says why it cannot"},
    {"menu:HelpKeyboardShortcuts", "modals -> Keyboard Shortcuts", "shows the keyboard shortcuts"},
    {"menu:HelpCheckForUpdates", "modals", "reports on updates"},
    {"menu:HelpReleaseNotes", "modals",
     "shows the release notes' page, or says it needs the network"},
    {"menu:HelpKelvaraFAQ", "modals -> page https://", "opens the questions page"},
    {"menu:HelpTechSupport", "modals -> page mailto:", "writes to support"},
    {"menu:HelpReviewontheAppStore", "", "", nullptr, nullptr, nullptr,
     "never shown: there is no store review on this desktop"},
    {"menu:HelpVisitKelvara", "modals -> page https://", "opens the program's site"},
    {"menu:AppleAboutKelvara", "window:", "shows the About window"},
    {"menu:AppleCheckForUpdates", "", "", nullptr, nullptr, nullptr,
     "never shown: the Help menu's own Check for Updates is the one item"},
    {"menu:AppleFullScreen", "fullscreen -> on", "shows the main window full screen"},
};

// The rows of each deck's controls, written once: "{deck}" stands for "left" and "right".
// They are pressed while the playlist is stopped with the first row cued on the right.
const Row kDeckRows[] = {
    {"{deck}.cuebutt", "button:{deck}.cuebutt -> lit", "holds the paused deck at its cue point",
     nullptr, "{deck}.PauseButt"},
    {"{deck}.playbutt", "button:{deck}.playbutt -> lit", "plays the deck"},
    {"{deck}.PauseButt", "button:{deck}.PauseButt -> lit", "pauses the deck"},
    {"{deck}.REW", "cue:{deck}", "rewinds the cue point"},
    {"{deck}.FF", "cue:{deck}", "fast-forwards the cue point"},
    {"{deck}.Back", "cue:{deck}", "steps the cue point back"},
    {"{deck}.Forward", "cue:{deck}", "steps the cue point forward"},
    {"{deck}.pitchLock", "button:{deck}.pitchLock", "switches the key lock"},
    {"{deck}.pitchup", "rate:", "raises the pitch"},
    {"{deck}.pitchdown", "rate:", "lowers the pitch"},
    {"{deck}.default", "speed:{deck} -> normal", "returns the raised pitch to normal", nullptr,
     "{deck}.pitchup"},
    {"{deck}.bump", "speed:{deck} -> faster", "speeds the deck up while held", nullptr, nullptr,
     nullptr, nullptr, Gesture::Hold},
    {"{deck}.dip", "speed:{deck} -> slower", "slows the deck down while held", nullptr, nullptr,
     nullptr, nullptr, Gesture::Hold},
    {"{deck}.matchbpm", "modals", "says what the tempo match needs"},
    {"{deck}.searchBPM", "list:library", "finds the library's tracks at the tapped tempo", nullptr,
     nullptr, nullptr, nullptr, Gesture::Press, Setup::TempoTapped},
    {"{deck}.tap", "bpm:{deck}", "shows the tempo of the taps", nullptr, nullptr, nullptr, nullptr,
     Gesture::Taps},
    {"{deck}.pitchBar", "speed:{deck}", "sets the deck's speed", nullptr, nullptr, nullptr, nullptr,
     Gesture::Drag},
    {"{deck}.pitchFineBar", "speed:{deck}", "sets the deck's speed finely", nullptr, nullptr,
     nullptr, nullptr, Gesture::Drag},
    {"{deck}.memSet", "push:{deck}.memSet -> down Set", "sets the memories to store"},
    {"{deck}.loopButt", "push:{deck}.loopButt", "marks the loop's start"},
    {"{deck}.mem0", "button:{deck}.mem0", "stores a cue memory once Set is chosen", nullptr,
     "{deck}.memSet"},
    {"{deck}.mem1", "button:{deck}.mem1", "drawn disabled while it holds no memory"},
    {"{deck}.mem2", "button:{deck}.mem2", "drawn disabled while it holds no memory"},
    {"{deck}.mem3", "button:{deck}.mem3", "drawn disabled while it holds no memory"},
    {"{deck}.mem4", "button:{deck}.mem4", "drawn disabled while it holds no memory"},
};

// The table with the deck rows written out for both decks. The texts live as long as the
// run: the rows point into them.
const std::vector<Row>& allRows() {
    static std::deque<std::string> texts;
    static const std::vector<Row> rows = [] {
        std::vector<Row> all(std::begin(kTable), std::end(kTable));
        const auto forDeck = [](const char* text, const char* side) -> const char* {
            if (!text) return nullptr;
            std::string written(text);
            for (std::size_t at; (at = written.find("{deck}")) != std::string::npos;)
                written.replace(at, 6, side);
            return texts.emplace_back(std::move(written)).c_str();
        };
        for (const char* side : {"left", "right"})
            for (Row row : kDeckRows) {
                for (const char** text : {&row.control, &row.effect, &row.first})
                    *text = forDeck(*text, side);
                all.push_back(row);
            }
        return all;
    }();
    return rows;
}

class Sweep {
  public:
    struct Result {
        int pressed = 0, held = 0, failed = 0, leftOut = 0;
    };

    Sweep(form1& w, ModalCloser& modals, bool census) : w_(w), modals_(modals), census_(census) {
        for (const Row& row : allRows()) rows_[QString::fromLatin1(row.control)] = &row;
        // A failed row says which menu commands started during its press, and for which
        // window in front: a press that reached no command reads otherwise than a command
        // that ran for another window or had no effect.
        menuchoice::setStartWatcherForTesting([this](const QString& item, bool queued) {
            QWidget* front = QApplication::activeWindow();
            started_ << QStringLiteral("%1%2 (front %3)")
                            .arg(item, queued ? QStringLiteral(" queued") : QString(),
                                 front ? nameOf(front) : QStringLiteral("none"));
        });
    }
    ~Sweep() { menuchoice::setStartWatcherForTesting(nullptr); }
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    Result run() {
        // The controls: named once; a name drawn twice (the decks' buttons) is pressed on
        // each deck, under its parent's name.
        std::vector<QPointer<QWidget>> controls;
        for (auto* b : w_.findChildren<ZuButtonMod::ZuButton*>()) controls.push_back(b);
        for (auto* b : w_.findChildren<ZuPushButton*>()) controls.push_back(b);
        std::map<QString, QPointer<QWidget>> byName;
        for (const QPointer<QWidget>& c : controls) byName[controlName(c)] = c;
        for (const QPointer<QWidget>& c : controls) {
            if (!c) continue;
            const QString name = controlName(c);
            if (!only_.match(name).hasMatch()) continue;
            // A row whose `first` control shows it (the category browser's) is worked whatever
            // the last row left drawn.
            const Row* shownBy = rows_.count(name) ? rows_.at(name) : nullptr;
            if (!c->isVisible() && !(shownBy && shownBy->first)) continue;
            if (switchedOff(name)) continue;
            reset();
            if (const Row* row = rows_.count(name) ? rows_.at(name) : nullptr; row && c)
                setUp(*row, name);
            if (c && !c->isEnabled() && c->isVisible() && rows_.count(name) &&
                name.endsWith(QLatin1String("@MasterLibPlayCanvas"))) {
                // In the reset state every button of the window's own rows is drawn
                // enabled (the decks' follow their tracks): one disabled there hears no
                // press at all.
                std::printf("FAILED: %s is drawn disabled\n", qPrintable(name));
                ++result_.failed;
                continue;
            }
            if (const Row* row = rows_.count(name) ? rows_.at(name) : nullptr; row && row->first)
                if (QWidget* first = byName[QString::fromLatin1(row->first)]; first && c)
                    clickOn(first);
            if (!c || !pressable(c, w_)) {
                if (census_ && c)
                    std::printf("   not drawn: %s visible %d enabled %d in %s\n", qPrintable(name),
                                c->isVisible(), c->isEnabled(),
                                qPrintable(c->window()->objectName()));
                continue;
            }
            // The cue-position button steps back on its left half: forward is pressed.
            const QPoint at = name.startsWith(QLatin1String("PL_rew@"))
                                  ? QPoint(c->width() * 3 / 4, c->height() / 2)
                                  : c->rect().center();
            work(name, c, at);
        }
        for (const MenuIndexEntry& e : Menu::instance().index().entries()) {
            if (!e.action || e.isTitle || e.isSubmenu || e.action->isSeparator()) continue;
            const QString name = QStringLiteral("menu:") + e.action->objectName();
            if (!only_.match(name).hasMatch()) continue;
            if (switchedOff(name)) continue;
            reset();
            const Row* row = rows_.count(name) ? rows_.at(name) : nullptr;
            if (row && row->first && !takeFirstSteps(name, QString::fromLatin1(row->first)))
                continue;
            if (!reachItem(name, e, row)) continue;
            modals_.answer = row && row->answer ? QString::fromLatin1(row->answer) : QString();
            QMenu* menu = menuOf(e);
            press(name, [&] {
                pressAt(menu->mapToGlobal(menu->actionGeometry(e.action).center()));
                pause(300);
            });
            modals_.answer.clear();
        }
        modals_.ownMenus.clear();
        return result_;
    }

  private:
    // A row switched off is not pressed; what is wrong with its control is said.
    bool switchedOff(const QString& name) {
        const auto it = rows_.find(name);
        if (it == rows_.end() || !it->second->off || offToo_) return false;
        std::printf("off: %s (%s)\n", qPrintable(name), it->second->off);
        return true;
    }

    // The state a row's press needs: a deck's control finds its deck holding a track, and
    // the row's own setup is made.
    void setUp(const Row& row, const QString& name) {
        Controler* deck = name.startsWith(QLatin1String("left."))    ? w_.ControllerLeft
                          : name.startsWith(QLatin1String("right.")) ? w_.ControllerRight
                                                                     : nullptr;
        holdATrack(deck);
        if (row.setup == Setup::ThirdPlaylistRowChosen) chooseRow(*w_.cPlaylist()->list(), 3);
        if (row.setup == Setup::TempoTapped && deck) tap(deck);
    }

    // The control worked by its row's gesture, at `at` in it.
    void work(const QString& name, QWidget* c, QPoint at) {
        const Row* row = rows_.count(name) ? rows_.at(name) : nullptr;
        const Gesture gesture = row ? row->gesture : Gesture::Press;
        const QPoint global = c->mapToGlobal(at);
        switch (gesture) {
            case Gesture::Press:
                press(name, [&] { pressAt(global); });
                break;
            case Gesture::Taps:
                press(name, [&] { tapAt(global); });
                break;
            case Gesture::Hold:
                press(
                    name,
                    [&] {
                        xdotool({"mousemove", QString::number(global.x()),
                                 QString::number(global.y())});
                        pause(80);
                        xdotool({"mousedown", "1"});
                    },
                    [&](const State& before) { return releaseUndoes(*row, before); });
                break;
            case Gesture::Drag: {
                const QPoint by = dragAlong(c);
                press(
                    name, [&] { dragBy(c, capOf(c), by); },
                    [&](const State&) {
                        // Back where it was, so that the rows after it find the level or
                        // speed as the opening left it.
                        if (c) dragBy(c, capOf(c), -by);
                        return true;
                    });
                break;
            }
        }
    }

    // Three taps at about 150 BPM: the first starts a series, the others give its tempo.
    void tapAt(QPoint at) {
        for (int tap = 0; tap < 3; ++tap) {
            pressAt(at);
            pause(400);
        }
    }

    void tap(Controler* deck) {
        const QString shown = deck->bpm->text();
        tapAt(deck->tap->mapToGlobal(deck->tap->rect().center()));
        if (!waitFor([&] { return deck->bpm->text() != shown; }, 30000))
            std::printf("  setup: the taps gave the deck no tempo\n");
    }

    // A deck a row started outside the playlist (a tap starts its deck) held at its cue
    // point again, so that it plays on into no row after it.
    void cueThePlayingDecks() {
        for (Controler* d : {w_.ControllerLeft, w_.ControllerRight})
            if (d && d->playing && pressable(d->cuebutt, w_)) clickOn(d->cuebutt);
    }

    // A held button released: its effect must end, the line it changed back as it was.
    bool releaseUndoes(const Row& row, const State& before) {
        xdotool({"mouseup", "1"});
        const QString effect = QString::fromLatin1(row.effect);
        const QString key = effect.left(effect.indexOf(QLatin1String(" -> ")));
        const auto was = before.find(key);
        const bool undone = waitFor(
            [&] {
                const State now = stateOf(w_, modals_);
                const auto it = now.find(key);
                return was != before.end() && it != now.end() && it->second == was->second;
            },
            30000, 150);
        if (!undone)
            std::printf("FAILED: %s: its release leaves %s at %s\n", qPrintable(row.control),
                        qPrintable(key), qPrintable(stateOf(w_, modals_)[key]));
        return undone;
    }

    // Where a knob's cap is drawn (its middle for a round knob), in the knob.
    static QPoint capOf(QWidget* c) {
        if (auto* k = qobject_cast<ZuKnob*>(c); k && k->knobPosition() >= 0) {
            const int middle = k->knobPosition() + k->knobThickness() / 2;
            return k->vertical() ? QPoint(k->width() / 2, middle) : QPoint(middle, k->height() / 2);
        }
        return c->rect().center();
    }

    // A quarter of the bar towards its middle, so that the cap has room to move whichever end
    // it stands at; a round knob turns by an upward drag.
    static QPoint dragAlong(QWidget* c) {
        auto* k = qobject_cast<ZuKnob*>(c);
        if (!k) return {0, -30};
        const QPoint cap = capOf(c);
        const int length = k->vertical() ? k->height() : k->width();
        const int along = k->vertical() ? cap.y() : cap.x();
        const int step = std::clamp(length / 4, 6, 30) * (along < length / 2 ? 1 : -1);
        return k->vertical() ? QPoint(0, step) : QPoint(step, 0);
    }

    // A press at `from` in the control, a move by `by` in steps and a release, with this
    // program's events handled all the while (xdotool runs beside the event loop).
    void dragBy(QWidget* c, QPoint from, QPoint by) {
        QProcess gesture;
        gesture.start(QStringLiteral("xdotool"), dragArgs(c->mapToGlobal(from), by));
        waitFor([&] { return gesture.state() == QProcess::NotRunning; }, 30000);
    }

    // Presses one control and judges what changed against its row; `afterward`, when given,
    // runs once the verdict is in and has its own say (a held button's release, a knob put
    // back).
    void press(const QString& name, const std::function<void()>& pressIt,
               const std::function<bool(const State&)>& afterward = {}) {
        const Row* row = rows_.count(name) ? rows_.at(name) : nullptr;
        if (row && row->off && !offToo_) {
            std::printf("off: %s (%s)\n", qPrintable(name), row->off);
            closeMenus();
            return;
        }
        onAirBaseline() = onAirOffset(w_).value_or(0);
        const State before = stateOf(w_, modals_);
        last_ = name;
        ++result_.pressed;
        started_.clear();
        QWidget* frontAtPress = QApplication::activeWindow();
        const QString frontBefore = frontAtPress ? nameOf(frontAtPress) : QStringLiteral("none");
        pressIt();
        const QString effect = row ? QString::fromLatin1(row->effect) : QString();
        QStringList changed;
        waitFor(
            [&] {
                changed = changes(before, stateOf(w_, modals_));
                return row && std::any_of(changed.begin(), changed.end(),
                                          [&](const QString& c) { return c.startsWith(effect); });
            },
            row ? 8000 : 2500, 150);
        if (census_ || !row)
            std::printf("%s %s [%.1f s]: %s\n", row ? "  " : "NO ROW", qPrintable(name),
                        clock_.elapsed() / 1000.0,
                        qPrintable(changed.join(QStringLiteral("; ")).left(400)));
        if (!row) {
            ++result_.leftOut;
            ++result_.failed;
            return;
        }
        bool held = std::any_of(changed.begin(), changed.end(),
                                [&](const QString& c) { return c.startsWith(effect); });
        if (afterward && !afterward(before)) held = false;
        std::printf("%s: %s %s\n", held ? "ok" : "FAILED", qPrintable(name), row->what);
        if (!held) {
            std::printf("  changed: %s\n",
                        qPrintable(changed.join(QStringLiteral("; ")).left(400)));
            std::printf(
                "  front at the press: %s; commands started: %s\n", qPrintable(frontBefore),
                started_.isEmpty() ? "none" : qPrintable(started_.join(QStringLiteral(", "))));
            ++result_.failed;
        } else {
            ++result_.held;
        }
    }

    void pressAt(QPoint at) {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        pause(80);
        xdotool({"click", "1"});
    }

    void clickOn(QWidget* c) {
        pressAt(c->mapToGlobal(c->rect().center()));
        pause(1200);
    }

    QMenu* menuOf(const MenuIndexEntry& e) const { return e.parent ? e.parent->menu() : nullptr; }

    // Opens the item's menu by a click on its title, and its submenu by a click on the
    // submenu's item; empty when the item shows enabled there, else why it cannot be pressed.
    QString openMenusTo(const MenuIndexEntry& e) {
        std::vector<QAction*> path;
        for (const MenuIndexEntry* at = &e; at && at->parent;
             at = Menu::instance().index().entry(at->parent->objectName()))
            path.insert(path.begin(), at->parent);
        if (path.empty()) return QStringLiteral("is in no menu");
        QMenuBar* bar = w_.menuBar();
        for (QAction* a : path) modals_.ownMenus.insert(a->menu());
        pressAt(bar->mapToGlobal(bar->actionGeometry(path.front()).center()));
        QMenu* open = path.front()->menu();
        const QString notReached = QStringLiteral("was not reached: ") + path.front()->text();
        if (!waitFor([&] { return open->isVisible(); }, 3000)) {
            // Said, then tried once more from a settled window, as a person clicks again on
            // a title whose menu did not open: the window manager may still be moving the
            // window (after a full screen) or handing it the focus.
            std::printf("  %s did not open (window %s, active %d, bar at %d,%d); clicked again\n",
                        qPrintable(path.front()->text()),
                        w_.isFullScreen() ? "full screen" : "normal", w_.isActiveWindow(),
                        bar->mapToGlobal(QPoint(0, 0)).x(), bar->mapToGlobal(QPoint(0, 0)).y());
            closeMenus();
            for (QAction* a : path) modals_.ownMenus.insert(a->menu());
            w_.activateWindow();
            settlePlace();
            pressAt(bar->mapToGlobal(bar->actionGeometry(path.front()).center()));
            if (!waitFor([&] { return open->isVisible(); }, 30000)) return closeMenus(notReached);
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            pressAt(open->mapToGlobal(open->actionGeometry(path[i]).center()));
            open = path[i]->menu();
            if (!waitFor([&] { return open->isVisible(); }, 30000))
                return closeMenus(QStringLiteral("was not reached: ") + path[i]->text());
        }
        pause(200);
        if (!e.action->isVisible()) return closeMenus(QStringLiteral("is hidden"));
        if (!e.action->isEnabled()) return closeMenus(QStringLiteral("was drawn disabled"));
        return {};
    }

    // The item's menu open with the item enabled, or the failure said: a row's item is
    // pressed unless the row expects it drawn disabled or hidden, which is judged instead.
    bool reachItem(const QString& name, const MenuIndexEntry& e, const Row* row) {
        const QString why = openMenusTo(e);
        if (row && row->disabled) {
            const bool held = !why.isEmpty() && !why.startsWith(QLatin1String("was not"));
            std::printf("%s: %s %s (%s)\n", held ? "ok" : "FAILED", qPrintable(name),
                        why.isEmpty() ? "was drawn enabled" : qPrintable(why), row->disabled);
            ++result_.pressed;
            ++(held ? result_.held : result_.failed);
            closeMenus();
            return false;
        }
        if (why.isEmpty()) return true;
        if (row) {
            std::printf("FAILED: %s %s\n", qPrintable(name), qPrintable(why));
            ++result_.failed;
        } else if (census_) {
            std::printf("   not drawn: %s %s\n", qPrintable(name), qPrintable(why));
        }
        return false;
    }

    // The steps a menu row takes first, in order ("menu:A, menu:B"). What they noted is
    // forgotten, so that the row's press is judged alone.
    bool takeFirstSteps(const QString& name, const QString& steps) {
        for (const QString& step : steps.split(QStringLiteral(", ")))
            if (!takeFirstStep(name, step)) return false;
        modals_.seen.clear();
        return true;
    }

    // One step: another item pressed through its menu, or a step of firstSteps().
    bool takeFirstStep(const QString& name, const QString& first) {
        if (first.startsWith(QLatin1String("menu:"))) {
            const MenuIndexEntry* e = Menu::instance().index().entry(first.mid(5));
            const QString why = e ? openMenusTo(*e) : QStringLiteral("is not in the menus");
            if (!why.isEmpty()) {
                std::printf("FAILED: %s: its first step %s %s\n", qPrintable(name),
                            qPrintable(first), qPrintable(why));
                ++result_.failed;
                return false;
            }
            QMenu* menu = menuOf(*e);
            const State before = stateOf(w_, modals_);
            pressAt(menu->mapToGlobal(menu->actionGeometry(e->action).center()));
            waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 30000);
            closeMenus();
            // The step has its effect before the row is pressed, however slow the machine:
            // a playlist it started has its deck on air playing, or the row's press would be
            // judged against a deck that starts during it.
            if (!waitFor([&] { return !changes(before, stateOf(w_, modals_)).isEmpty(); }, 30000))
                std::printf("  %s: its first step %s changed nothing\n", qPrintable(name),
                            qPrintable(first));
            if (w_.playlistStarted && !waitFor([&] { return onAirOffset(w_).has_value(); }, 30000))
                std::printf("  %s: no deck plays on air after its first step %s\n",
                            qPrintable(name), qPrintable(first));
            pause(1200);
        } else if (const auto step = firstSteps().find(first); step != firstSteps().end()) {
            step->second();
            pause(300);
        } else {
            std::printf("FAILED: %s: no first step %s\n", qPrintable(name), qPrintable(first));
            ++result_.failed;
            return false;
        }
        return true;
    }

    // Closes the sweep's open menus; returns `why`, the reason they were closed.
    QString closeMenus(const QString& why = QString()) {
        modals_.ownMenus.clear();
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return why;
    }

    // Back to the start, as a person would leave the window: every other window closed, the
    // headphones and the microphone off, the library and the playlist shown, the playlist
    // stopped with the three tones queued, the first library row chosen by the pointer and
    // holding the keyboard. No row's verdict then hangs on the rows before it.
    void reset() {
        closeMenus();
        modals_.seen.clear();
        if (!w_.isVisible()) {
            std::printf("FAILED: the main window was gone after %s\n", qPrintable(last_));
            ++result_.failed;
            w_.show();
            pause(500);
        }
        closeOtherWindows();
        // Password protection off again after a row that turned it on: administration mode on.
        if (QAction* admin = Menu::instance().item(QStringLiteral("FileAdminMode"));
            admin && admin->isVisible())
            passwordprotection::apply(false);
        if (w_.playlistStarted) w_.playstart_click();
        if (w_.isFullScreen()) {
            w_.showNormal();
            waitFor([&] { return !w_.isFullScreen(); }, 30000);
            settlePlace();
        }
        // The mixer shown and the requests view off, as at the opening.
        if (!w_.mixerButt()->value()) w_.mixer_click();
        if (w_.Requests2()->value()) clickOn(w_.Requests2());
        if (Mixer* m = w_.mixerWin) {
            switchOff(m->mixPreviewButtLeft());
            switchOff(m->mixPreviewButtRight());
        }
        switchOff(w_.playthru());
        cueThePlayingDecks();
        showBothMediaKinds();
        showLibraryAndPlaylist();
        clearLibrarySearch();
        // Each deck at its normal speed, as its pitch reset button leaves it.
        for (Controler* d : {w_.ControllerLeft, w_.ControllerRight})
            if (d && d->Channel > 0 && w_.outpitch[std::size_t(d->Channel)] != 1 &&
                pressable(d->default_, w_))
                clickOn(d->default_);
        // Each deck's cue point away from the track's start, so that a step back shows.
        for (Controler* d : {w_.ControllerLeft, w_.ControllerRight})
            if (d && d->dbRecord() > 0 && !d->playing && d->CueMark < 1 && pressable(d->FF, w_))
                clickOn(d->FF);
        restoreTheTempos();
        queueTheTones();
        chooseFirstLibraryRow();
        // A caption clicked makes its pane the one Playlist > Sort By sorts: said when the
        // sweep's clicks have made it another than the playlist.
        if (w_.listToSort && w_.listToSort != w_.cPlaylist() && w_.listToSort != sortsSaid_)
            std::printf("  reset: Playlist > Sort By sorts the %s pane after %s\n",
                        qPrintable(w_.listToSort->objectName()), qPrintable(last_));
        sortsSaid_ = w_.listToSort;
    }

    // The tempos the library was written with put back after a tap stored another, so that
    // a deck's tempo match finds the tracks as the rows expect them.
    void restoreTheTempos() {
        zuDb& db = zuDbMod::zuData();
        bool changed = false;
        for (zuDb::Index r = 1; r <= db.recordCount(); ++r)
            for (const ToneFields& t : kTones)
                if (db.title(r, 0) == QStringLiteral("Tone %1").arg(t.hz) &&
                    db.bpm(r, 0) != QLatin1String(t.bpm)) {
                    db.bpm(r, 0, QLatin1String(t.bpm));
                    changed = true;
                }
        if (!changed) return;
        for (Controler* d : {w_.ControllerLeft, w_.ControllerRight})
            if (d && d->dbRecord() > 0) d->updateTrackDisplay();
    }

    // The records the playlist queues after the cue point, in order.
    std::vector<ZuList::Index> queued() const {
        const ZuList& playlist = *w_.cPlaylist()->list();
        std::vector<ZuList::Index> records;
        for (int i = 1; i <= playlist.cueCount(); ++i) records.push_back(playlist.CuedRecord(i));
        return records;
    }

    // The playlist queues the three tones in the library's order and nothing else: rows that
    // added, inserted, reversed or played rows leave it otherwise, and a row like Reverse
    // Sort sees no change on a playlist that starts and ends with the same tone.
    void queueTheTones() {
        ZuList& playlist = *w_.cPlaylist()->list();
        if (!tones_.empty() && queued() == tones_) return;
        if (playlist.cueCount() > 0) w_.clearplaylist(true, false);
        w_.addAll_click();
        if (!waitFor([&] { return playlist.cueCount() >= 3; }, 30000))
            std::printf("  reset: the playlist did not queue the tones after %s\n",
                        qPrintable(last_));
        if (tones_.empty()) tones_ = queued();
    }

    // The windows other than the main one that are drawn now.
    std::vector<QPointer<QWidget>> otherWindows() const {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w_ && top->isVisible() && !qobject_cast<QMenu*>(top) &&
                !top->inherits("QTipLabel"))
                open.emplace_back(top);
        return open;
    }

    // Each closed as its close button closes it, so that the program hears the close: one
    // hidden behind its back stays open to the program, and the next press that toggles it
    // closes it instead of opening it. One that refuses the close is hidden and named.
    void closeOtherWindows() {
        for (const QPointer<QWidget>& top : otherWindows())
            if (top) top->close();
        if (waitFor([&] { return otherWindows().empty(); }, 30000)) return;
        for (const QPointer<QWidget>& top : otherWindows()) {
            std::printf("  reset: %s refused to close after %s; hidden\n", qPrintable(nameOf(top)),
                        qPrintable(last_));
            top->hide();
        }
    }

    // The window manager puts the window back in steps after a full screen: the next press
    // waits until the menu bar stays where it is drawn, or it lands where the bar was.
    void settlePlace() {
        steadyPlace([&] { return w_.menuBar()->mapToGlobal(QPoint(0, 0)); },
                    [&] { return w_.isActiveWindow(); }, 10000, 200);
    }

    // A lit button (a deck in the headphones, the microphone) switched off by the pointer.
    void switchOff(ZuButtonMod::ZuButton* button) {
        if (!button || !button->value() || !pressable(button, w_)) return;
        clickOn(button);
        if (!waitFor([&] { return !button->value(); }, 30000))
            std::printf("  reset: %s stays lit after %s\n", qPrintable(controlName(button)),
                        qPrintable(last_));
    }

    // The category browser's audio and video switches both on again after a row turned one
    // off, which leaves the library without the tones: pressed in the browser, opened for it.
    void showBothMediaKinds() {
        for (const char* name : {"includeAudio", "includeVideo"}) {
            auto* kind = w_.findChild<ZuPushButton*>(QLatin1String(name));
            if (!kind || kind->Value()) continue;
            if (!kind->isVisible()) {
                paneswitch::waitForTheNextSwitch(w_);
                FormLibraryPanes::of(w_)->views().swapLeftDisplay(QStringLiteral("category"), true,
                                                                  false);
                waitFor([&] { return pressable(kind, w_); }, 30000);
            }
            if (pressable(kind, w_)) clickOn(kind);
            if (!kind->Value())
                std::printf("  reset: %s stays off after %s\n", name, qPrintable(last_));
        }
    }

    void showLibraryAndPlaylist() {
        const auto same = [](const QString& a, const char* b) {
            return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
        };
        // A pane takes no second switch within a moment of the last of either pane: each is
        // asked once the panes' guard lets it through. The library opens the category
        // browser again while the browser is on; the browser's own switch closes it, as its
        // button does, and the library may then take one step more.
        for (int step = 0; step < 3; ++step) {
            const bool right = same(w_.currentViewRight, "playlist");
            const bool left = same(w_.currentView, "library");
            if (right && left) break;
            if (!right) {
                paneswitch::waitForTheNextSwitch(w_);
                RightPaneViews::of(w_).swapRightDisplay(QStringLiteral("playlist"));
            }
            if (!left) {
                paneswitch::waitForTheNextSwitch(w_);
                FormLibraryPanes::of(w_)->views().swapLeftDisplay(same(w_.currentView, "category")
                                                                      ? QStringLiteral("category")
                                                                      : QStringLiteral("library"),
                                                                  true, false);
            }
        }
        paneswitch::waitForTheNextSwitch(w_);  // the rows that follow may switch at once
        if (!same(w_.currentView, "library") || !same(w_.currentViewRight, "playlist"))
            std::printf("  reset: the panes show %s and %s after %s\n", qPrintable(w_.currentView),
                        qPrintable(w_.currentViewRight), qPrintable(last_));
    }

    // A search left in the library's field (a deck's tempo search) emptied as a person
    // empties it, so that the library shows its every row again.
    void clearLibrarySearch() {
        ZuSearchHeader* header = w_.cLibrary()->header();
        QLineEdit* input = header && header->search() ? header->search()->input() : nullptr;
        if (!input || input->text().isEmpty()) return;
        pressAt(input->mapToGlobal(input->rect().center()));
        key(QStringLiteral("ctrl+a"));
        key(QStringLiteral("BackSpace"));
        ZuList& library = *w_.cLibrary()->list();
        if (!waitFor([&] { return input->text().isEmpty() && library.listCount >= 3; }, 30000))
            std::printf("  reset: the library's search stays after %s\n", qPrintable(last_));
    }

    // The first library row clicked, which takes the keyboard from a deck or another list.
    void chooseFirstLibraryRow() {
        w_.activateWindow();
        ZuList& library = *w_.cLibrary()->list();
        if (library.selCount == 1 && library.hasFocus()) return;
        // The pane switched back from the requests view draws its rows a moment later: a
        // click before that lands above them.
        waitFor([&] { return library.isVisible() && hasRowDrawn(library, 1); }, 30000);
        const auto taken = [&] { return library.hasFocus() && library.selCount == 1; };
        // The panes slide into place after the mixer is shown or hidden: the row is clicked
        // once it stays where it is drawn. A click while it slides may land on the caption
        // above it, which would open the caption's Sort menu and make the library the pane
        // that Playlist > Sort By sorts for the rest of the sweep.
        const auto row = [&] { return library.mapToGlobal(rowAt(library, 1)); };
        pressAt(steadyPlace(row));
        if (waitFor(taken, 3000)) return;
        std::printf("  reset: the library row clicked once more after %s\n", qPrintable(last_));
        pressAt(steadyPlace(row));
        if (!waitFor(taken, 30000))
            std::printf("  reset: the library row did not take the keyboard after %s\n",
                        qPrintable(last_));
    }

    // Where `place` says once it has said the same for three polls in a row (and `also`
    // holds then, when given), or after `ms` at the most.
    static QPoint steadyPlace(const std::function<QPoint()>& place,
                              const std::function<bool()>& also = {}, int ms = 5000,
                              int everyMs = 100) {
        QPoint last = place();
        int steady = 0;
        waitFor(
            [&] {
                const QPoint now = place();
                steady = now == last ? steady + 1 : 0;
                last = now;
                return steady >= 3 && (!also || also());
            },
            ms, everyMs);
        return last;
    }

    static bool hasRowDrawn(ZuList& list, int slot) {
        for (int y = 0; y < list.height(); ++y)
            if (list.slotAt(y) == slot) return true;
        return false;
    }

    // A point in a list's row, by its place among the rows drawn (1 the top one).
    static QPoint rowAt(ZuList& list, int slot) {
        int top = -1;
        for (int y = 0; y < list.height() && top < 0; ++y)
            if (list.slotAt(y) == slot) top = y;
        return {40, top + 6};
    }

    // A row of a list chosen by the pointer.
    void chooseRow(ZuList& list, int slot) {
        pressAt(list.mapToGlobal(rowAt(list, slot)));
        if (!waitFor([&] { return list.selCount == 1 && list.listIndex() == slot; }, 30000))
            std::printf("  setup: row %d of %s was not chosen\n", slot,
                        qPrintable(list.objectName()));
    }

    // A deck holding a track: the right one is cued by the playlist the reset queued; the
    // left one is given, by a drag onto it as a person loads it, a library row the right
    // one does not hold, so that a tempo tapped or a key locked on one is not the other's.
    void holdATrack(Controler* deck) {
        if (!deck) return;
        const bool shared = deck == w_.ControllerLeft && w_.ControllerRight &&
                            deck->dbRecord() == w_.ControllerRight->dbRecord();
        if (deck->dbRecord() > 0 && !shared) return;
        if (deck == w_.ControllerLeft) {
            ZuList& library = *w_.cLibrary()->list();
            int slot = 1;
            while (slot < library.listCount &&
                   library.recordAt(slot) == w_.ControllerRight->dbRecord())
                ++slot;
            const QPoint from = rowAt(library, slot);
            const QPoint onto =
                deck->selectionBox->mapToGlobal(deck->selectionBox->rect().center());
            dragBy(&library, from, onto - library.mapToGlobal(from));
        }
        if (!waitFor([&] { return deck->dbRecord() > 0 && deck->cuebutt->value(); }, 30000))
            std::printf("  setup: the %s deck holds no track\n",
                        deck == w_.ControllerLeft ? "left" : "right");
        pause(300);
    }

    form1& w_;
    ModalCloser& modals_;
    bool census_;
    std::map<QString, const Row*> rows_;
    // KELVARA_SWEEP_ONLY: a pattern of the names to press (all when unset).
    QRegularExpression only_{qEnvironmentVariable("KELVARA_SWEEP_ONLY", QStringLiteral("."))};
    const bool offToo_ = qEnvironmentVariableIsSet("KELVARA_SWEEP_OFF_TOO");
    Result result_;
    QString last_;
    // The menu commands started during the press being judged.
    QStringList started_;
    // The pane Playlist > Sort By sorted at the last reset.
    const cPlaylistControl* sortsSaid_ = nullptr;
    // What the first reset queued: the three tones, as every reset leaves them.
    std::vector<ZuList::Index> tones_;
    QElapsedTimer clock_ = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    writeLibrary();
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    form1& w = *window;
    nameTheDecks(w);
    ModalCloser modals;
    const bool census = qEnvironmentVariableIsSet("KELVARA_SWEEP_CENSUS");

    const Sweep::Result result = Sweep(w, modals, census).run();
    std::printf("%d pressed, %d held, %d failed, %d left out of the table\n", result.pressed,
                result.held, result.failed, result.leftOut);
    return result.failed == 0 ? 0 : 1;
}
