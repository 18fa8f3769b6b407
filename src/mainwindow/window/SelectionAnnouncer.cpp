/*
 * Builds the sentence spoken for the current focus and decides whether to speak it or fall silent.
 * A caller passes the result of text to announce. The two halves keep separate memory: text
 * remembers the area last named, so the name is left out while the focus stays there, and announce
 * remembers the last words and their tick. Because of the first, a repeated request can yield a
 * shorter text than the one before, which the comparison in announce allows for.
 */
#include "mainwindow/window/SelectionAnnouncer.h"

#include <QStringList>

namespace {

// Ten seconds of ticks: a repeat within them silences the speech.
constexpr std::int64_t kRepeatTicks = 600;

// Field `n` (from 1) of `text` split at `separator`; empty when there is none.
QString field(const QString& text, const QString& separator, int n) {
    const QStringList parts = text.split(separator);
    // Fields count from 1: for "a in b" split at " in ", field 1 is "a", field 2 is "b" and field
    // 3 is empty.
    return n >= 1 && n <= parts.size() ? parts[n - 1] : QString();
}

}  // namespace

QString SelectionAnnouncer::prefixWhenNew(const QString& area, const QString& prefix) {
    // Compared before the area is stored. The first call for "Library" returns the prefix, the
    // next returns nothing, and a call for another area in between brings it back.
    const bool changed = lastFocus_ != area;
    lastFocus_ = area;
    return changed ? prefix : QString();
}

QString SelectionAnnouncer::browserText(const AnnounceFocus& focus) {
    static const struct {
        const char* name;
        const char* thing;
    } kBrowsers[] = {{"Category Browser", "category"},
                     {"Kelvara Playlist Browser", "playlist"},
                     {"Music.app Playliyst Browser", "playlist"}};
    // Codes 10, 11 and 12 pick entries 0, 1 and 2; any other code would read outside the table,
    // and text sends just these three here.
    const auto& browser = kBrowsers[focus.code - 10];
    const QString thing = QString::fromLatin1(browser.thing);
    QString state;
    QString hint = QStringLiteral("Press Return to open playlist in the queue.");
    // Just the category browser has check boxes; in the other two, and with no row chosen, state
    // stays empty and the hint about opening a playlist stands.
    if (focus.code == 10 && focus.browserRow >= 0) {
        state = focus.browserRowChecked ? QStringLiteral("and checked")
                                        : QStringLiteral("and unchecked");
        hint = focus.browserRowChecked
                   ? QStringLiteral(
                         "Press Left-Arrow to select the Library and review the category's tracks.")
                   : QStringLiteral("Press Spacebar to check.");
    }
    const QString pattern = QStringLiteral("%x selected ") + state + QStringLiteral(". ");
    QString text;
    // The row's own text replaces %x before the hint is added. With no row the hint is dropped and
    // the text tells how to select the first one.
    if (focus.browserRow > -1)
        text = QString(pattern).replace(QLatin1String("%x"), focus.browserRowText) + hint;
    else
        text = QString(pattern).replace(QLatin1String("%x"), QStringLiteral("no ") + thing) +
               QStringLiteral(" Press down-arrow to select first ") + thing;
    const QString name = QString::fromLatin1(browser.name);
    return prefixWhenNew(name, name + QStringLiteral(" with ")) + text;
}

QString SelectionAnnouncer::details(const AnnounceFocus& focus, const AnnounceRecord& r,
                                    const QString& timeCaption) {
    QString text = r.title;
    if (!r.artist.isEmpty()) text += QStringLiteral(", by ") + r.artist;
    // The year is spoken with the album when there is one; without an album it gets its own phrase
    // below, so it is never said twice.
    if (!r.album.isEmpty())
        text += r.year.isEmpty()
                    ? QStringLiteral(", from the album ") + r.album
                    : QStringLiteral(", from the ") + r.year + QStringLiteral(" album ") + r.album;
    text += QLatin1Char('.');
    if (r.album.isEmpty() && !r.year.isEmpty())
        text += QStringLiteral(" Year ") + r.year + QLatin1Char(',');
    if (!r.introTime.isEmpty()) text += QStringLiteral(" Intro Time ") + r.introTime + u',';
    // The last five characters are kept, so "00:03:45" is spoken as "03:45"; a shorter time is
    // used whole.
    text += QStringLiteral(" Length ") + r.displayTime.right(5) + u',';
    if (!r.categories.isEmpty()) text += QStringLiteral(" Category ") + r.categories + u',';
    // Text that is not a number converts to 0, so an empty or unreadable BPM is left out along
    // with a zero one.
    if (r.bpm.toDouble() > 0) text += QStringLiteral(" Be Pee Em ") + r.bpm + u',';
    const QString bullet = QStringLiteral(" \u2022 ");
    // For a caption such as "A • 4:05 in 12 min", the part after the bullet is cut at " in" to
    // give "4:05", and the part after " in " gives "12 min".
    if (focus.code == 2 && timeCaption.contains(bullet)) {
        const QString in = QStringLiteral(" in");
        text += QStringLiteral("Track will play at ") +
                field(field(timeCaption, bullet, 2), in, 1) + u',' + QStringLiteral("Which is ") +
                field(timeCaption, QStringLiteral(" in "), 2) + QStringLiteral(" away") + u',';
    }
    return text;
}

QString SelectionAnnouncer::text(const AnnounceFocus& focus,
                                 const std::optional<AnnounceRecord>& record,
                                 const QString& timeCaption) {
    const QString item = record ? QStringLiteral("track %x: ")
                                : QStringLiteral(
                                      "with no track selected. Press Down Arrow to select first "
                                      "track.");
    // Without a record the sentence has no %x, so the row number is simply not used.
    const auto withRow = [&item](int row) {
        return QString(item).replace(QLatin1String("%x"), QString::number(row));
    };
    QString text;
    switch (focus.code) {
        // This case and the search field leave lastFocus_ alone, so going from the library list to
        // its search field and back does not name the library again.
        case 0:
            text = QStringLiteral(
                       "Nothing is selected, Press Tab to cycle keyboard focus between 1, Library "
                       "Search Field, 2, Library List, 3, Playlist Search Field, 4, Playlist "
                       "Queue, ") +
                   (focus.mixerShown ? QStringLiteral("5, Left Deck, and 6, Right Deck.")
                                     : QStringLiteral("5, Current Deck."));
            break;
        case 1:
            text = prefixWhenNew(QStringLiteral("Library"), QStringLiteral("Library ")) +
                   withRow(focus.row);
            break;
        case 2:
            text = prefixWhenNew(QStringLiteral("Playlist"), QStringLiteral("Playlist ")) +
                   withRow(focus.row);
            break;
        case 3:
            // With the focus still on this deck and no record, the result is an empty string.
            text = prefixWhenNew(QStringLiteral("Current"), QStringLiteral("Current Deck: "));
            break;
        case 4:
            text = focus.playlistFilterField ? QStringLiteral("Playlist Filter Field")
                                             : QStringLiteral("Library Search Field");
            break;
        case 5:
        case 6: {
            const bool right = focus.code == 5;
            const QString area = right ? QStringLiteral("RightDeck") : QStringLiteral("LeftDeck");
            // With no record the deck is named every time, since there would otherwise be nothing
            // to say.
            if (lastFocus_ != area || !record)
                text = QString::fromLatin1(right ? "Right" : "Left") +
                       (focus.deckIsCurrent ? QStringLiteral(" Current Deck: ")
                                            : QStringLiteral(" Next Deck: "));
            lastFocus_ = area;
            break;
        }
        case 8:
            text = prefixWhenNew(QStringLiteral("Ambient"),
                                 QStringLiteral("Ambient Video Playlist ")) +
                   withRow(focus.row);
            break;
        case 10:
        case 11:
        case 12:
            // Returns at once, so the record's details are not added after a browser's text.
            return browserText(focus);
        default:
            break;
    }
    if (record) text += details(focus, *record, timeCaption);
    return text;
}

bool SelectionAnnouncer::announce(const QString& text, std::int64_t now) {
    // Looks for the new text inside the last one rather than for equality: "Library track 5: ..."
    // is followed by "track 5: ..." once the area is known. An empty text is found in any other
    // and so counts as a repeat. After speech at tick 1000, tick 1599 silences and 1600 speaks.
    if (now - kRepeatTicks < lastTicks_ && lastText_.indexOf(text) >= 0) {
        // Zero puts the last speech far enough back that a third request speaks, given that now
        // has reached 600.
        lastTicks_ = 0;
        // A blank is spoken because new speech interrupts the old; that is what produces the
        // silence.
        speak_(QStringLiteral(" "));
        return true;
    }
    lastText_ = text;
    lastTicks_ = now;
    speak_(text);
    return false;
}
