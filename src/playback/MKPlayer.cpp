/*
 * Plays streamed tracks by sending short JavaScript calls to a hidden web page and reading back
 * what the page last answered. Commands and queries pass through run() into one script channel,
 * which knows the queries by isQuery and turns their results into text with answerText.
 * ResetBrowsr must have started a load before anything reaches the page; OpenBySearch sees to that
 * itself. Seeks take a path of their own through SetPosition, one pending value, a timer and
 * sendSeek, which spaces them out.
 */
#include "playback/MKPlayer.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <cmath>

#include "core/CatchAll.h"
#include "core/ScriptText.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "playback/ProductSite.h"
#include "playback/StreamWebViewPage.h"

namespace {

// An empty function means that ResetBrowsr loads the product site's own page.
std::function<QUrl()>& pageAddress() {
    static std::function<QUrl()> address;
    return address;
}

// The service's page: its window requests go to the player's handler.
class MusicKitPage final : public QWebEnginePage {
  public:
    MusicKitPage(QWebEngineProfile* profile, MKPlayer::NewWindow* handler)
        : QWebEnginePage(profile), handler_(handler) {}

  protected:
    QWebEnginePage* createWindow(WebWindowType) override {
        return catchAll(
            "AVEngine.playerMK_NewWindow",
            [&]() -> QWebEnginePage* { return *handler_ ? (*handler_)(profile()) : nullptr; },
            static_cast<QWebEnginePage*>(nullptr));
    }
    // Load and script errors of the page are not shown or logged.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    // Points at the player's newWindow_ member, so a handler installed after the page was made is
    // used too.
    MKPlayer::NewWindow* handler_;
};

// Booleans become "True" or "False", the text isPlaying() compares with. A result that is not
// valid becomes empty text, which number() reads as 0.
QString answerText(const QVariant& result) {
    if (result.typeId() == QMetaType::Bool)
        return result.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return result.isValid() ? result.toString() : QString();
}

// The texts must match those the getters pass, character for character, semicolon included.
bool isQuery(const QString& script) {
    return script == QLatin1String("getDuration();") || script == QLatin1String("getPosition();") ||
           script == QLatin1String("getRate();") || script == QLatin1String("getVolume();") ||
           script == QLatin1String("isPlaying();");
}

}  // namespace

void MKPlayer::setPageAddressForTesting(std::function<QUrl()> address) {
    pageAddress() = std::move(address);
}

MKPlayer::MKPlayer(QObject* parent)
    : QObject(parent), scripts_("MKPlayer.runScript", isQuery, answerText) {
    seekTimer_.setSingleShot(true);
    connect(&seekTimer_, &QTimer::timeout, this,
            [this] { catchAll("MKPlayer.seekTimer.Action", [&] { sendSeek(); }); });
}

QWebEngineProfile* MKPlayer::profile() {
    if (!profile_) {
        // Comes before the profile is made, since that is the first use of the web engine.
        StreamWebViewPage::prepareEngine();
        // The service's sign-in is kept between runs in a profile of the player's own.
        profile_ = std::make_unique<QWebEngineProfile>(QStringLiteral("MusicKit"));
    }
    return profile_.get();
}

QWebEnginePage* MKPlayer::page() {
    if (!page_) {
        page_ = std::make_unique<MusicKitPage>(profile(), &newWindow_);
        scripts_.setPage(page_.get());
        QWebEngineSettings* s = page_->settings();
        // Play() starts the sound by script, which the engine could refuse while it waits for a
        // click in the page.
        s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        // The success flag is ignored: a failed load also ends the waiting of the calls held for
        // it.
        connect(page_.get(), &QWebEnginePage::loadFinished, this, [this](bool) {
            catchAll("MKPlayer.loadFinished", [&] { scripts_.pageLoaded(); });
        });
    }
    return page_.get();
}

MKPlayer::~MKPlayer() {
    // The channel lets go of the page first, so it never holds a pointer to a deleted one.
    scripts_.setPage(nullptr);
    page_.reset();  // before its profile
}

std::optional<QString> MKPlayer::scriptNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return QString::number(value, 'g', 15);  // the C locale, "." as the decimal separator
}

// ---- running scripts ----

QString MKPlayer::run(const QString& script) {
    if (!inited) return scripts_.answer(script);  // no page requested yet: nothing to ask
    return scripts_.run(script);
}

double MKPlayer::number(const QString& query) {
    bool ok = false;
    const double d = run(query).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

// ---- the player ----

void MKPlayer::ResetBrowsr() {
    // Set before the load, so that run() passes scripts on from here; those given during the load
    // wait in the channel.
    inited = true;
    playing = false;
    scripts_.pageLoading();  // calls and answers of the old page are dropped
    const QUrl url =
        pageAddress() ? pageAddress()() : productsite::page(QStringLiteral("/musickit/"));
    page()->load(url);
}

void MKPlayer::OpenBySearch(const QString& text) {
    // Goes by the player's own flag, not by isPlaying(), whose answer from the page may be an old
    // one.
    if (playing) OpenFile(QFileInfo(), 0, false);
    if (!inited) ResetBrowsr();
    scripts_.forgetAnswers();  // a new track: the old one's answers no longer hold
    run(QStringLiteral("queueBySearch(") + scripttext::quoted(text) +
        QStringLiteral(", 'songs');"));
}

void MKPlayer::OpenRec(std::int64_t rec) {
    QString artist, title;
    if (zuDbMod::hasZuData()) {
        artist = zuDbMod::zuData().artist(rec, 0);
        title = zuDbMod::zuData().title(rec, 0);
    }
    // OpenBySearch may unload the old track through OpenFile, which sets myDuration to -1 and
    // record to 0, so both are set after it.
    OpenBySearch(artist + QLatin1Char(' ') + title);
    myDuration = 0;
    record = rec;
}

void MKPlayer::OpenFile(const QFileInfo& file, std::int64_t, bool) {
    if (!file.filePath().isEmpty()) return;  // files are not this player's
    myDuration = -1;
    record = 0;
    playing = false;
    pendingSeek_.reset();
    seekTimer_.stop();
    if (inited) run(QStringLiteral("stop();"));
}

// An unknown length, or a player unloaded since its last OpenRec, gives 999999, so callers never
// see 0 or less. An answer of 215.4 is passed on as it is.
double MKPlayer::GetDuration() {
    double d = number(QStringLiteral("getDuration();"));
    if (myDuration == -1) d = -1;
    return d <= 0 ? 999999 : d;
}

std::int64_t MKPlayer::getVolume() {
    // The page counts volume from 0 to 1: an answer of 0.5 makes 127.5, cut to 127.
    return std::int64_t(std::trunc(number(QStringLiteral("getVolume();")) * 255));
}

bool MKPlayer::isPlaying() { return run(QStringLiteral("isPlaying();")) == QLatin1String("True"); }

void MKPlayer::Play() {
    playing = true;
    run(QStringLiteral("play();"));
}

// Sends pause(); the page's stop(); goes out only when OpenFile unloads the track.
void MKPlayer::Stop() {
    playing = false;
    run(QStringLiteral("pause();"));
}

void MKPlayer::SetRate(double rate) {
    if (const auto n = scriptNumber(rate))
        run(QStringLiteral("setRate(") + *n + QStringLiteral(");"));
}

void MKPlayer::setVolume(std::int64_t volume) {
    // 300 is held to 255 and sent as 1; 51 is sent as 0.2. The result is finite, so scriptNumber
    // always has a value here.
    const double v = double(std::clamp<std::int64_t>(volume, 0, 255)) / 255.0;
    scripts_.setAnswer(QStringLiteral("getVolume();"), *scriptNumber(v));  // what it reads next
    run(QStringLiteral("setVolume(") + *scriptNumber(v) + QStringLiteral(");"));
}

void MKPlayer::SetPosition(double seconds) {
    if (!std::isfinite(seconds)) return;
    // Replaces a seek still waiting, so only the newest position of a quick series is sent.
    pendingSeek_ = seconds;
    const std::int64_t t = platform::ticks();
    if (t < limitRate_) {
        // Within a third of a second of the last seek: the latest request goes when the
        // window opens.
        if (!seekTimer_.isActive()) seekTimer_.start(int((limitRate_ - t) * 1000 / 60) + 1);
        return;
    }
    sendSeek();
}

void MKPlayer::sendSeek() {
    // Empty when a direct seek went out just before the timer fired, or when the track was
    // unloaded.
    if (!pendingSeek_) return;
    const std::int64_t t = platform::ticks();
    if (t < limitRate_) {
        // Ticks are sixtieths of a second. With 7 ticks left, 7000 / 60 is cut to 116, and the
        // added 1 makes 117 ms, so the timer does not fire before the window opens.
        seekTimer_.start(int((limitRate_ - t) * 1000 / 60) + 1);
        return;
    }
    limitRate_ = t + 20;
    const double seconds = *std::exchange(pendingSeek_, std::nullopt);
    run(QStringLiteral("setPosition(") + *scriptNumber(seconds) + QStringLiteral(");"));
}
