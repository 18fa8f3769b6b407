/*
 * Ties the rules check, the Rules switch and automatic mode, which are written against abstract
 * ports, to the main window, the library, the play log and the settings. The adapters in the
 * unnamed namespace are built on the stack for a single call, except the play log's, which
 * FormRules owns from one pass to the next. A check reaches RulesRunCheck from the timer or the
 * switch; it gathers the playlist, settings and clock into one context and runs a pass over it.
 * The window's semaphore and the startup flag outlive the pass.
 */
#include "mainwindow/rules/FormRules.h"

#include <QLocale>

#include "app/menus/Menu.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "decks/DeckControllerSink.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/rules/AutomaticMode.h"
#include "mainwindow/rules/RulesCheckPass.h"
#include "mainwindow/rules/ZuListRulesPlaylist.h"
#include "mainwindow/window/ReportAppend.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesSwitchesView.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/RulesPage.h"

namespace {

using rules::Index;

void store(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

// Does nothing while there is no menu, so the switches can be set without one.
void setMenuChecked(const char* name, bool on) {
    if (Menu::exists()) Menu::instance().setChecked(QString::fromLatin1(name), on);
}

// A stored restriction day in the short form, read in the shapes the library's restriction
// test reads; another text as it is stored.
QString shortDate(const QVariant& stored) {
    const QString text = stored.toString().trimmed();
    // A form has to match the whole text: "2024-03-05 14:30" fails the first, matches the second
    // and is shown as its date alone.
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(text, QString::fromLatin1(form));
        if (d.isValid()) return QLocale().toString(d.date(), QLocale::ShortFormat);
    }
    return text;
}

// Leaves the parsing to QVariant, unlike the dates above. A text with a time but no day, such as
// "14:30", does not convert to a date and time and is shown as stored; a null value gives an empty
// string.
QString shortTime(const QVariant& stored) {
    const QDateTime d = stored.toDateTime();
    return d.isValid() ? QLocale().toString(d.time(), QLocale::ShortFormat) : stored.toString();
}

// The library's records and category rotation; nothing while there is no library.
class LibraryRulesFacts final : public rules::RulesLibrary {
  public:
    // Looks for the library anew at each call, so nothing here holds on to one that has gone.
    // Without it the caller gets `none`, by default the empty value of what `f` returns: an empty
    // string, false or a span of two empty texts. A fallback that is passed in also fixes the
    // return type.
    template <class F, class R = std::invoke_result_t<F, zuDb&>>
    static R with(F&& f, R none = R{}) {
        return zuDbMod::hasZuData() ? f(zuDbMod::zuData()) : none;
    }
    QString artistFull(Index r) const override {
        return with([r](zuDb& l) { return l.artistFull(r, 0); });
    }
    QString relatedArtist(Index r) const override {
        return with([r](zuDb& l) { return l.relatedArtist(r, 0); });
    }
    QString title(Index r) const override {
        return with([r](zuDb& l) { return l.title(r, 0); });
    }
    QString album(Index r) const override {
        return with([r](zuDb& l) { return l.album(r, 0); });
    }
    QString vocalist(Index r) const override {
        return with([r](zuDb& l) { return l.vocalist(r, 0); });
    }
    QString categories(Index r) const override {
        return with([r](zuDb& l) { return l.categories(r, 0); });
    }
    QString displayTitleAndArtist(Index r) const override {
        return with([r](zuDb& l) { return l.displayTitleAndArtist(r, 0, false); });
    }
    bool restrictDateAllowedToday(Index r) const override {
        // The fallback has to be given here and for the daypart: bool's default of false would
        // mean that the track is barred, while without a library no restriction is known.
        return with([r](zuDb& l) { return l.restrictDateAllowedToday(r, 0); }, true);
    }
    bool restrictDaypartAllowedNow(Index r) const override {
        return with([r](zuDb& l) { return l.restrictDaypartAllowedNow(r, 0); }, true);
    }
    Span restrictDateSpan(Index r) const override {
        return with([r](zuDb& l) {
            return Span{shortDate(l.restrictDateStart(r, 0)), shortDate(l.restrictDateStop(r, 0))};
        });
    }
    Span restrictDaypartSpan(Index r) const override {
        return with([r](zuDb& l) {
            return Span{shortTime(l.restrictDaypartStart(r, 0)),
                        shortTime(l.restrictDaypartStop(r, 0))};
        });
    }
    bool categoryExists(const QString& name) override {
        // Record 0 is the library's answer for a name it has no category for.
        return with([&name](zuDb& l) { return l.shoeboxGetCategoryRecord(name) != 0; });
    }
    Index nextInRotation(const QString& name) override {
        // A missing library gives -1, where the type's own default would be index 0.
        return with([&name](zuDb& l) { return l.shoeboxGetNextRecord(name); }, Index{-1});
    }
    void reconcileTrack(Index r, const QString& name) override {
        // Tests for the library itself, because `with` needs a return value to fall back on and
        // this call has none.
        if (zuDbMod::hasZuData()) zuDbMod::zuData().shoeboxReconcileTrack(r, name);
    }
};

// The run's play log: its rules history, its day files and its event lines.
class PlayLogForRules final : public rules::RulesPlayLog {
  public:
    // Both histories are handed out by reference, so a change made through them is a change in
    // PlayLog itself and is still there at the next pass.
    QStringList& rulesLogData() override { return PlayLog::instance().rulesLogData(); }
    QStringList& rulesLogDataYesterday() override {
        return PlayLog::instance().rulesLogDataYesterday();
    }
    QString logFile() const override { return PlayLog::instance().logFile(); }
    QString logFileYesterday() const override { return PlayLog::instance().logFileYesterday(); }
    void writeLine(const QString& line) override { Logging::writeLine(line); }
};

// The main window around the pass.
class FormRulesWindow final : public rules::RulesWindow {
  public:
    explicit FormRulesWindow(form1& window) : w_(window) {}
    bool nextDeckPlaying() const override {
        // A next deck or play button that does not exist counts as not playing.
        return w_.DeckNext && w_.DeckNext->playbutt && w_.DeckNext->playbutt->value();
    }
    QString loadnext() const override { return w_.loadnext; }
    // At the end of the check the queued playlist takes the place of the played one; the
    // enforcement adds it after the rows still to play.
    void loadNextPlaylist(bool fromPassEnd) override {
        ::loadNextPlaylist(w_.loadnext, fromPassEnd);
    }
    void loopPlaylistNowIfSet() override { w_.loopPlaylistNowIfSet(); }
    void displayline(const QString& text) override { reportwindow::appendAndFadeIn(text); }
    void logLineWithTimeStamp(const QString& text) override {
        report1::instance().logLineWithTimeStamp(text);
    }

  private:
    form1& w_;
};

class FormRulesSwitchPorts final : public rules::RulesSwitchPorts {
  public:
    FormRulesSwitchPorts(form1& window, FormRules& rules) : w_(window), rules_(rules) {}
    void setButtonValue(bool on) override {
        if (w_.rulesToggle()) w_.rulesToggle()->setValue(on);
    }
    // The leading :: reaches the helper at the top; the bare name would find this member, which
    // takes one argument.
    void setMenuChecked(bool on) override { ::setMenuChecked("PlaylistRulesOn", on); }
    // Asks for the log at each line, so one put in with setPlayLog receives the switch's lines as
    // well.
    void writeLogLine(const QString& line) override { rules_.playLog().writeLine(line); }
    // Goes straight to the pass, without the enabled and semaphore tests that RulesCheck_Action
    // makes for the timer.
    void runCheck() override { rules_.RulesRunCheck(); }
    void storeRulesEnabled(const QString& value) override {
        store(value, SettingsIds::RulesEnabled);
    }
    bool startingUp() const override { return encodedecode::startingup(); }

  private:
    form1& w_;
    FormRules& rules_;
};

class FormAutomaticModePorts final : public rules::AutomaticModePorts {
  public:
    explicit FormAutomaticModePorts(form1& window) : w_(window) {}
    bool buttonValue() const override { return w_.autoseg() && w_.autoseg()->value(); }
    void setButtonValue(bool on) override {
        if (w_.autoseg()) w_.autoseg()->setValue(on);
    }
    void setMenuChecked(bool on) override { ::setMenuChecked("PlaylistAutoseg", on); }
    void setAutoSegIsOn(bool on) override { w_.AutoSegIsOn = on; }
    // The DAC-3's automatic-mode lamps; nothing goes out while none is connected.
    void sendDac3(const QString& hex) override { Seam<DeckControllerSink>::get().dac3Report(hex); }
    void storeAutoSegueOff(const QString& value) override {
        store(value, SettingsIds::AutoSegueOff);
    }
    bool autoTrimActive() override { return w_.DeckCurrent && w_.DeckCurrent->isAutoTrimActive(); }
    void setDefsegVisible(bool visible) override {
        if (w_.defseg()) w_.defseg()->setVisible(visible);
    }
    void redrawDecks() override {
        // Either deck may be missing; one without a waveform still has its time redrawn.
        for (Controler* deck : {w_.ControllerLeft, w_.ControllerRight}) {
            if (!deck) continue;
            deck->updateTime(true);
            if (deck->CurPos) deck->CurPos->update();
        }
    }

  private:
    form1& w_;
};

}  // namespace

// The members are complete before the body runs, so a call through the seam finds a usable object.
// Only a reference to the window is kept, so the window has to outlive this object.
FormRules::FormRules(form1& window) : w_(window), log_(std::make_unique<PlayLogForRules>()) {
    Seam<AutomationSwitches>::install(this);
}

// Only its own installation is withdrawn: if another object has been installed since, the address
// differs and that one stays in place.
FormRules::~FormRules() {
    // The default comes back, never an earlier window's switches, which may be gone by then.
    if (&Seam<AutomationSwitches>::get() == this) Seam<AutomationSwitches>::install(nullptr);
}

void FormRules::setEventsEnable(bool on) {
    if (on == eventsOn_) return;
    // Changed before the steps below, so that a step which comes back here with the same value
    // ends at the test above instead of running them all again. It keeps the new value when a step
    // fails.
    eventsOn_ = on;
    // The switch's handler has no catch-all of its own: a failure leaves the later steps
    // undone, the stored setting among them, and is reported as an unhandled one.
    catchAll("App.UnhandledException", [&] {
        // The preferences window's Events page shows the switch, whose change runs the rest.
        Seam<PreferencesSwitchesView>::get().eventsEnableChanged(on);
        // Awake, the scheduler's guard, a pass at once when switched on, the pre-download.
        w_.eventEngine().eventsSwitched(on);
        if (w_.eventsToggle()) w_.eventsToggle()->setValue(on);
        setMenuChecked("PlaylistEventsOn", on);
        w_.eventEngine().logEventsSwitch(on);
        store(on ? QStringLiteral("1") : QStringLiteral("0"), SettingsIds::EventsEnabled);
    });
}

void FormRules::setRulesEnabled(bool on) {
    FormRulesSwitchPorts ports(w_, *this);
    // The switch decides what the request does and acts through the ports; the page is then told
    // the state read back from it, not the one asked for.
    rules_.setRulesEnabled(on, ports);
    // The preferences window's Rules page follows the switch.
    Seam<PreferencesSwitchesView>::get().rulesEnabledChanged(rules_.RulesEnabled());
}

bool FormRules::AutoSegIsOn() { return w_.AutoSegIsOn; }

void FormRules::setAutoSeg(bool on) {
    // autoseg_click can only flip, so asking for the present state must not reach it. The test
    // reads the window's flag while the flip goes by the button; a click sets both to the same
    // value, and code that changes one has to change the other.
    if (on != w_.AutoSegIsOn) autoseg_click();
}

void FormRules::autoSegToggleFromController(int value) {
    if (value > 0) autoseg_click();
}

void FormRules::afterEventsStartedPlaylist() {
    // Tested first because a click in automatic mode would switch it off.
    if (!w_.AutoSegIsOn) autoseg_click();
}

void FormRules::RulesCheck_Action() {
    catchAll("form1.RulesCheck.Action", [&] {
        // These tests are made here and not in RulesRunCheck, which the switch also calls. The
        // semaphore is the one each pass is given.
        if (rules_.RulesEnabled() && !w_.rulesSemaphore) RulesRunCheck();
    });
}

// The rules as the Rules page shows them, typed values included; the store when the program
// has no preferences window.
static rules::RulesSettings shownRules() {
    // The cast gives null when the installed service is not a PreferencesShell, and that is the
    // sign that there is no window to read from.
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    if (!shell) return rules::RulesSettings::stored();
    const prefs::RulesPage& page = shell->window().rules();
    return rules::RulesSettings::read([&page](int id) { return page.shownSetting(id); });
}

void FormRules::RulesRunCheck() {
    catchAll("form1.RulesRunCheck", [&] {
        // Without a playlist pane or its list no pass is made, and the startup flag stays as it
        // was, so a later pass can still be the first.
        if (!w_.cPlaylist() || !w_.cPlaylist()->list()) return;
        ZuListRulesPlaylist playlist(*w_.cPlaylist()->list());
        LibraryRulesFacts library;
        FormRulesWindow window(w_);
        // The values are matched by position, so their order has to follow RulesContext. The
        // adapters are locals of this block and must live until the pass returns. The rules are
        // read once per pass, whereas the clock goes in as a function that the pass can ask when
        // it needs the time.
        rules::RulesContext context{playlist,
                                    library,
                                    *log_,
                                    window,
                                    shownRules(),
                                    [] { return platform::currentDateTime(); },
                                    {w_.vocalistCountMale, w_.vocalistCountFemale}};
        // The pass is a temporary that ends with this statement, so the state that has to last is
        // handed in from the window and from this object.
        rules::RulesCheckPass(context, w_.rulesSemaphore, reloadedTodaysLogAtStartup_)
            .RulesRunCheck();
    });
}

void FormRules::autoseg_click() {
    catchAll("form1.autoseg_click", [&] {
        FormAutomaticModePorts ports(w_);
        rules::automaticmode::autoseg_click(ports);
    });
}

void FormRules::rulesToggle_MouseUp() {
    // Flips the switch's own state, whereas autoseg_click goes by the value of its button.
    catchAll("form1.rulesToggle.MouseUp", [&] { setRulesEnabled(!rules_.RulesEnabled()); });
}
