#include "mainwindow/onair/CueNext.h"

#include <string>

#include "core/CatchAll.h"
#include "core/OutputLevel.h"
#include "core/TR.h"
#include "core/encodedecode_playback.h"
#include "mainwindow/onair/MainLoopMath.h"
#include "mainwindow/playlist/SegueCommand.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "platform/TickClock.h"
#include "playback/TrackSpan.h"

namespace onair {
namespace {

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Rows with these schemes are fetched into the download folder before they can play.
bool isDownloadable(const QString& path) {
    const int at = path.indexOf(QStringLiteral("://"));
    if (at <= 0) return false;
    const QString scheme = path.left(at).toLower();
    static const QStringList schemes{"http", "https", "feed", "rss", "ftp", "sftp", "ftps"};
    return schemes.contains(scheme);
}

// The log line's word for a row that did not open: an address of a scheme the program does
// not open, and a stream that did not open, are no missing file.
QString failureWord(double code, const QString& path, bool stream) {
    if (code != -43) return TR::TRError();
    if (encodedecode::isUnsupportedURL(path)) return encodedecode::unsupportedProtocol();
    return stream ? TR::TRError() : TR::TRMissing();
}

QString recordPath(CueLibrary& library, std::int64_t record) {
    return record > 0 ? library.filepath(record) : QString();
}

}  // namespace

QString CueNext::queuedText(const QString& name, int segueCount) {
    return QStringLiteral("%1\t%2").arg(name).arg(segueCount);
}

CueAction CueNext::parseAction(const QString& text, int segueCount) {
    CueAction action;
    const int tab = text.indexOf(QLatin1Char('\t'));
    const QString name = tab < 0 ? text : text.left(tab);
    bool ok = false;
    const int count = tab < 0 ? 0 : text.mid(tab + 1).trimmed().toInt(&ok);
    // Queued at another count, a transition came first and did what was asked for.
    const bool stale = !ok || count != segueCount;
    if (sameText(name, "nextsong")) {
        if (!stale) action.kind = CueAction::NextSong;
    } else if (sameText(name, "nextsongMixerAdvance")) {
        if (!stale) action.kind = CueAction::NextSong;
        action.mixerAdvance = true;
    } else if (sameText(name, "segway_click")) {
        if (!stale) action.kind = CueAction::Segue;
    } else if (sameText(name, "playstart_click")) {
        if (!stale) action.kind = CueAction::PlayStart;
    } else if (sameText(name, "play_click")) {
        if (!stale) action.kind = CueAction::PlayDeck;
    } else if (name.startsWith("mixPreview_click-", Qt::CaseInsensitive)) {
        const QStringList parts = name.mid(17).split(QLatin1Char(','));
        const int index = parts.value(0).toInt(&ok);
        const QString state = parts.value(1).trimmed();
        if (ok && parts.size() == 2 && (sameText(state, "true") || sameText(state, "false"))) {
            action.kind = CueAction::MixPreview;
            action.index = index;
            action.on = sameText(state, "true");
        }
    }
    return action;
}

void CueNext::tasks(std::int64_t now) {
    const std::string name = "form1.cueNextTasks step: " + std::to_string(s_.cueNextStep);
    const bool ran = catchAll(name.c_str(), [&] {
        step(now);
        return true;
    });
    if (!ran) s_.cueNextStep = 0;
}

void CueNext::step(std::int64_t now) {
    if (p_.window.quitting()) {
        p_.window.stopCueTimer();
        deck_ = nullptr;
        return;
    }
    switch (s_.cueNextStep) {
        case 0:
            idle();
            break;
        case 11:
            newTarget(now);
            break;
        case 12:
            waitForFades(now);
            break;
        case 1:
            prepare();
            break;
        case 2:
            open();
            break;
        case 3:
            waitForPlayer();
            break;
        case 4:
            checkOpen();
            break;
        case 5:
            finish();
            break;
        default:
            break;
    }
}

void CueNext::settle() {
    s_.cueNextBypassFadeDelay = false;
    s_.cueNextForceRecue = false;
    s_.cueNextStep = 0;
}

void CueNext::idle() {
    if (s_.nextSongInProgress) {
        duringTransition();
        return;
    }
    if (p_.window.cueTimerPeriod() != kPeriod) p_.window.setCueTimerPeriod(kPeriod);
    deck_ = &p_.roles.nextDeck();
    const std::int64_t r = p_.queue.CuedRecord(1);
    const QString path = recordPath(p_.library, r);
    if (s_.cueNextForceRecue || deck_->dbRecord() != r || !sameText(s_.cueNextLastCued, path)) {
        s_.cueNextForceRecue = false;
        s_.cueNextLastCued = path;
        theNextRec_ = r;
        s_.cueNextStep = 11;
        return;
    }
    if (passOverFailedStream()) return;
    if (!s_.cueNextPostAction.isEmpty()) {
        const QString text = s_.cueNextPostAction.takeLast();
        const CueAction action = parseAction(text, s_.segueCount);
        if (action.kind != CueAction::None) p_.window.runAction(action);
    }
    if (usePathForStream_) {
        usePathForStream_ = false;
        p_.roles.nextDeck().play();  // a stream starts on the idle deck, at level 0
    }
}

bool CueNext::retarget() {
    const std::int64_t r = p_.queue.CuedRecord(1);
    if (!s_.cueNextForceRecue && r == theNextRec_) return false;
    s_.cueNextForceRecue = false;
    s_.cueNextLastCued = recordPath(p_.library, r);
    theNextRec_ = r;
    return true;
}

void CueNext::newTarget(std::int64_t now) {
    retarget();
    if (!deck_) deck_ = &p_.roles.nextDeck();
    if (theNextRec_ == -3) {  // a marker row is passed over
        p_.window.skipMarker();
        settle();
        return;
    }
    deck_->setDbRecord(theNextRec_);
    deck_->updateTrackDisplay();
    const std::int64_t ch = deck_->channel();
    if (theNextRec_ > 0) {
        int level = 0;
        s_.outvolset.at(ch) = p_.library.soundCheckLevel(theNextRec_, level)
                                  ? level
                                  : p_.library.track(theNextRec_).volumeLevel;
    }
    s_.autoGainLev[p_.roles.nextIsLeft() ? 0 : 1] = 1.0;
    s_.outvol.at(ch) =
        outputlevel::effective(s_.outvolset.at(ch), 1.0, s_.masterLimit, s_.mastervol);
    p_.window.mixerLevels();
    if (s_.cueNextBypassFadeDelay) {
        s_.cueNextBypassFadeDelay = false;
        s_.cueNextStep = 1;
    } else {
        delayTimeout_ = now + kFadeWait;
        s_.cueNextStep = 12;
    }
}

// The open waits while the fades of a transition run on the deck on air's index and the
// one before it, so that opening a file does not make them stutter.
void CueNext::waitForFades(std::int64_t now) {
    if (retarget()) {
        s_.cueNextStep = 11;
        return;
    }
    if (s_.cueNextBypassFadeDelay) {
        s_.cueNextBypassFadeDelay = false;
        s_.cueNextStep = 1;
        return;
    }
    const std::int64_t c = p_.roles.currentChannel();
    const std::int64_t p = c - 1 < 1 ? 4 : c - 1;
    const bool timedOut = delayTimeout_ < now || delayTimeout_ - now > kFadeWait;
    if (timedOut || (s_.fadenow.at(c) == 0 && s_.fadenow.at(p) == 0)) s_.cueNextStep = 1;
}

void CueNext::clearIdleDeck() {
    const std::int64_t ch = deck_->channel();
    s_.cueNextLastCued.clear();
    s_.outpitch.at(ch) = 1.0;
    deck_->applyPitch();
    deck_->showCued();
    p_.window.showFadeIn();
    deck_->showEmpty();
    p_.players.clearPlayer(ch);
    settle();  // the deck keeps the row's record, so the idle step finds the cue clean
}

void CueNext::prepare() {
    if (!deck_) deck_ = &p_.roles.nextDeck();
    if (p_.queue.cueCount() == 0 || theNextRec_ <= 0) {
        clearIdleDeck();
        return;
    }
    const QString path = p_.library.filepath(theNextRec_);
    usePathForStream_ = p_.library.isStreamingURL(path);
    if (!usePathForStream_ && isDownloadable(path) && p_.window.downloadRow(theNextRec_, path)) {
        settle();  // the download re-cues the row when it ends
        return;
    }
    const std::int64_t ch = deck_->channel();
    deck_->clearLoop();
    deck_->cueToMark();
    s_.fadenow.at(ch) = 0;
    s_.outpitch.at(ch) = (p_.library.track(theNextRec_).pitchOffset + 100.0) / 100.0;
    // A player that holds the row already is cued again as it stands, unless its file changed
    // under it since its open.
    if (p_.players.playerRecord(ch) == theNextRec_ && p_.players.playerDuration(ch) > 0 &&
        !p_.players.fileChangedSinceOpen(ch)) {
        s_.cueNextStep = 5;
        return;
    }
    p_.players.clearPlayer(ch);
    s_.cueNextStep = 2;
}

void CueNext::open() {
    if (deck_->dbRecord() != theNextRec_) {
        deck_->setDbRecord(theNextRec_);
        deck_->updateTrackDisplay();
    }
    deck_->setLength(p_.players.openFile(theNextRec_, deck_->channel(), deck_->pitchLock()));
    s_.cueNextStep = 3;
    if (p_.window.cueTimerPeriod() != kPeriod) p_.window.setCueTimerPeriod(kPeriod);
}

// A scripted-player track that the outside player cannot take yet (the media application
// holds another track) is opened again every 666 ms until it gives a length.
void CueNext::waitForPlayer() {
    const std::int64_t ch = deck_->channel();
    if (p_.players.scriptedPlayer(ch)) {
        if (retarget()) {
            s_.cueNextStep = 11;
        } else if (deck_->length() == -1) {
            p_.window.setCueTimerPeriod(kRetryPeriod);
            s_.cueNextStep = 2;
        } else {
            if (p_.window.cueTimerPeriod() != kPeriod) p_.window.setCueTimerPeriod(kPeriod);
            s_.cueNextStep = 4;
        }
        return;
    }
    if (!p_.players.playerLoading(ch)) s_.cueNextStep = 4;
}

// A stream gives its first answer only once it is started: the idle step starts it at its
// cue, and one whose open then failed (refused, no such host, an HTTP error, no sound) is a
// row that did not open. Passed over now, it never goes on air silent, and the row after it
// is cued while the track on air still plays.
bool CueNext::passOverFailedStream() {
    const std::int64_t ch = deck_->channel();
    if (!p_.players.streamOpenFailed(ch)) return false;
    theNextRec_ = deck_->dbRecord();
    usePathForStream_ = false;
    deck_->showCued();
    p_.players.clearPlayer(ch);
    deck_->setLength(-43);
    passOver(-43, true);
    return true;
}

// A transition that waits for the idle deck's stream would wait in vain once the stream's
// open failed: the wait ends, the stream is passed over, and the segue comes again once the
// row after it is cued, unless the main loop's own segue (due at the end of the track on air)
// comes first. A wait whose cued row changed meanwhile is left to end itself.
void CueNext::duringTransition() {
    if (!p_.window.bufferingStream()) return;
    deck_ = &p_.roles.nextDeck();
    if (deck_->dbRecord() != p_.queue.CuedRecord(1)) return;
    if (!p_.players.streamOpenFailed(deck_->channel())) return;
    p_.window.endBufferingForFailedStream();
    s_.cueNextPostAction.insert(0, SegueCommand::queuedText(s_.segueCount));
    passOverFailedStream();
}

// A row that did not open is logged, reported once, and passed over like a played row; the
// row after it is cued from the start, with its own level, pitch and loop.
void CueNext::checkOpen() {
    const double code = deck_->length();
    if (code >= 0) {
        missingCount_ = 0;
        s_.cueNextStep = 5;
        return;
    }
    passOver(code, usePathForStream_);
}

void CueNext::passOver(double code, bool stream) {
    ++missingCount_;
    const CueTrack track = p_.library.track(theNextRec_);
    p_.queue.setLengthInSeconds(p_.queue.lengthInSeconds() - track.lengthSeconds);
    tellFailedOpen(p_.window, code, theNextRec_, p_.library.filepath(theNextRec_), stream);
    p_.queue.setCueOffset(p_.queue.cueOffset() + 1);
    if (p_.queue.scrollPosition() > 0) p_.queue.setScrollPosition(p_.queue.scrollPosition() - 1);
    p_.queue.draw();
    if (p_.window.mouseButtonDown() && missingCount_ > kMissingBeforeAsking &&
        p_.window.clearPlaylistForMissingFiles()) {
        settle();
        return;
    }
    if (p_.queue.cueCount() == 0) {
        settle();
        if (!s_.loadnext.isEmpty())
            p_.window.loadPlaylist(s_.loadnext);
        else
            p_.window.loopPlaylistNowIfSet();
        return;
    }
    theNextRec_ = p_.queue.CuedRecord(1);
    s_.cueNextLastCued = recordPath(p_.library, theNextRec_);
    if (theNextRec_ < 0 || p_.queue.cueCount() < 1) {
        settle();
        return;
    }
    s_.cueNextBypassFadeDelay = true;
    s_.cueNextStep = 11;
}

void CueNext::tellFailedOpen(CueWindow& window, double code, std::int64_t record,
                             const QString& path, bool stream) {
    window.logLine(failureWord(code, path, stream) + ": " + path);
    window.reportOnce(window.playbackErrorMessage(code, record, stream));
}

void CueNext::finish() {
    const std::int64_t ch = deck_->channel();
    p_.window.linkLevelStrip(*deck_);
    const bool toCue = s_.discreteoutput && ch != p_.roles.leftChannel();
    p_.players.setOutput(ch, toCue ? QStringLiteral("outCue") : QStringLiteral("outPlay"));
    // The start is placed against the track's own segue point, before any longest play.
    const double start = startPoint();
    double limit = 0;
    if (p_.window.restrictSongLength(limit) &&
        trackspan::limitApplies(limit, start, deck_->lengthSegueTime()))
        deck_->setLengthSegueTimeOverride(limit);
    // A short track leaves too little time to open the row after it: open it now on the
    // index this deck moves on to after the next transition.
    if (!s_.discreteoutput && deck_->lengthSegueTime() < kShortTrack) {
        const std::int64_t q = ch + 1 > 4 ? 1 : ch + 1;
        const std::int64_t after = p_.queue.CuedRecord(2);
        if (after > 0) {
            s_.fadenow.at(q) = 0;
            p_.players.clearPlayer(q);
            p_.players.openFile(after, q, deck_->pitchLock());
        }
    }
    deck_->showCued();
    p_.window.showFadeIn();
    p_.players.changeVolume(0, 0, ch);  // silent until a transition raises it
    deck_->setCueMark(start);
    deck_->cueToMark();
    p_.window.mixerAfterCue(s_.discreteoutput, s_.cueactive);
    p_.window.mixerLevels();
    deck_->applyPitch();
    deck_->redrawForCue();
    if (s_.requestNotes.contains(theNextRec_)) p_.window.showNote(theNextRec_);
    p_.window.rearmRulesCheck();
    settle();
}

// A global start time at or past a track's segue point (a short track, or a time beyond every
// track's end) would put the track on air and off again at once, unheard: that track starts
// at its own cue-in, and one whose cue-in lies there too at its beginning.
double CueNext::startPoint() {
    const CueTrack track = p_.library.track(theNextRec_);
    const double own = track.fadeOverride == 1 ? 0.0 : track.cueinTimeSeconds;
    const double segue = deck_->lengthSegueTime();
    double global = 0;
    if (p_.window.globalCuein(global)) return trackspan::cuePoint({global, own}, segue);
    return trackspan::cuePoint({own}, segue);
}

// The track on air plays in the media application and the row being opened needs it too: the
// application holds one track, so the one on air ends now and the open is made again.
void CueNext::handOverMediaApplication(std::int64_t record) {
    if (record <= 0 || (s_.cueNextStep != 2 && s_.cueNextStep != 3)) return;
    const QString path = recordPath(p_.library, record);
    if (!path.endsWith(QLatin1String(".m4p"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".movpkg"), Qt::CaseInsensitive))
        return;
    const std::int64_t onAir = p_.roles.currentChannel();
    if (!p_.players.playsInMediaApplication(onAir)) return;
    p_.players.endMediaApplicationTrack(onAir);
    if (s_.cueNextStep == 3) s_.cueNextStep = 2;
    for (int run = 0; run < kHandOverSteps; ++run) tasks(platform::ticks());
}

// A cue at rest whose file was written over or cut in place since its open (a sync tool, an
// editor) is no longer clean: the player holds what the file held, and its start would read
// what it holds now. The row is opened again, and passed over when it no longer opens.
bool CueNext::fileChangedUnderCue(std::int64_t record) {
    if (s_.cueNextStep != 0 || record <= 0) return false;
    CueDeck& deck = p_.roles.nextDeck();
    if (deck.dbRecord() != record || !p_.players.fileChangedSinceOpen(deck.channel())) return false;
    s_.cueNextForceRecue = true;
    return true;
}

bool CueNext::isDirty(std::int64_t now) {
    CueDeck& deck = p_.roles.nextDeck();
    const std::int64_t r = p_.queue.CuedRecord(1);
    handOverMediaApplication(r);
    fileChangedUnderCue(r);
    // A stream that failed on the idle deck is passed over before a transition could start it.
    const bool dirty = s_.cueNextStep != 0 || s_.cueNextForceRecue || deck.dbRecord() != r ||
                       !sameText(s_.cueNextLastCued, recordPath(p_.library, r)) ||
                       p_.players.streamOpenFailed(deck.channel());
    if (!dirty) return false;
    if (s_.cueNextStep == 12) s_.cueNextBypassFadeDelay = true;
    if (s_.cueNextStep == 0) {
        s_.cueNextBypassFadeDelay = true;
        tasks(now);
    }
    return true;
}

void CueNext::hurry(std::int64_t now) {
    for (int run = 0; run < kHurrySteps && s_.cueNextStep != 0; ++run) {
        const int before = s_.cueNextStep;
        tasks(now);
        if (s_.cueNextStep == before) return;  // the step waits
    }
}

void CueNext::cueNext(bool force, std::int64_t now) {
    s_.cueNextForceRecue = force;
    if (s_.cueNextStep == 12) s_.cueNextBypassFadeDelay = true;
    if (s_.cueNextStep == 0) {
        s_.cueNextBypassFadeDelay = true;
        tasks(now);
    }
}

}  // namespace onair
