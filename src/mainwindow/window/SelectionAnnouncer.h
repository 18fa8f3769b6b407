#pragma once
// Announce Selection: the spoken description of where the main window's keyboard focus is and
// what is selected there: the area's name when it changed since the last announcement, the
// selected row, the record's title, artist, album, year, intro, length, categories and BPM,
// and for a playlist row when it will play. A second request for the same text within ten
// seconds silences the speech instead; a third speaks again. The texts are fixed English,
// written to be followed by ear (they name the keys that lead on). Main thread.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// Where the focus is, as the main window's controls report it.
struct AnnounceFocus {
    // 0 nothing, 1 the library list, 2 the playlist queue, 3 the compact deck, 4 a search
    // field, 5 the right deck, 6 the left deck, 8 the ambient video list, 10 the category
    // browser, 11 the saved playlists, 12 the music app's playlists.
    int code = 0;
    int row = 0;                       // codes 1, 2 (counted from the cue offset) and 8
    bool mixerShown = false;           // code 0: both decks are on screen
    bool playlistFilterField = false;  // code 4: the playlist pane's search field
    bool deckIsCurrent = false;        // codes 5 and 6
    // Codes 10 to 12: the selected row (-1 none), its text and, in the category browser, its
    // check box.
    int browserRow = -1;
    QString browserRowText;
    bool browserRowChecked = false;
};

// The selected record's fields as the library shows them.
struct AnnounceRecord {
    QString title, artist, album, year, introTime, displayTime, categories, bpm;
};

class SelectionAnnouncer {
  public:
    using Speak = std::function<void(const QString& text)>;
    explicit SelectionAnnouncer(Speak speak) : speak_(std::move(speak)) {}

    // The text for the focus and the record (none selected: nullopt); `timeCaption` is the
    // playlist pane's time caption ("period • clock in period"). Remembers the area named.
    QString text(const AnnounceFocus& focus, const std::optional<AnnounceRecord>& record,
                 const QString& timeCaption);
    // Speaks the text, interrupting any speech, at tick `now` (60 a second); true when it
    // silenced a repeat instead.
    bool announce(const QString& text, std::int64_t now);

  private:
    QString prefixWhenNew(const QString& area, const QString& prefix);
    QString browserText(const AnnounceFocus& focus);
    static QString details(const AnnounceFocus& focus, const AnnounceRecord& record,
                           const QString& timeCaption);

    Speak speak_;
    QString lastFocus_;
    QString lastText_;
    std::int64_t lastTicks_ = 0;
};
