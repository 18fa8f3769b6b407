#pragma once
// The in-memory table of the library: one record per media item (file, stream or URL),
// addressed by a record index, with the stored sort orders, their key caches, the category
// table, the rotation tables and the path and unique-ID indexes.
//
// Addressing, shared by every per-record accessor: the record index comes first, the sort
// mode second (chapter readers take a chapter number between them), then, for a writing
// form, the value. An index below 0 or above songMaxRecordSpace() reads as the empty value
// of its type and is not written. A sort mode other than 0 turns the index into a position
// of that stored order (dissort). Writing forms are overloads of the reading name with the
// value last: title(i, m) reads, title(i, m, v) writes.
//
// Threads: the main thread owns the store. Every writer below takes the store's exclusive
// lock while it runs, and runs on the main thread only (a debug build stops at a writer
// elsewhere; a release build throws). A worker reads only while it holds a ReadLock; the
// main thread reads without a lock. The rotation table shoeboxA has its own lock with the
// refresh handshake.
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QVariant>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "core/StorageAhead.h"
#include "library/LocationChanges.h"
#include "library/RecordColumns.h"
#include "library/RecordIndex.h"
#include "library/RotationTable.h"

class zuDbData {
  public:
    using Index = std::int64_t;
    // Packed 24-bit RGB (0xRRGGBB); 0, black, is what a look-up that finds nothing returns.
    using Color = std::uint32_t;

    static constexpr int kColumnBound = 32;        // columns 0..32 of song
    static constexpr int kSortModeBound = 10;      // sort modes 0..10 of dissort
    static constexpr int kMixMemoryBound = 4;      // mix memories 0..4
    static constexpr int kCategoryBound = 500;     // category numbers 0..500
    static constexpr Index kInitialBound = 10050;  // record bound of a new store
    static constexpr Index kGrowthStep = 10000;    // added to songMaxRecordSpace per growth
    // The sort modes that newRecord and the sort maintain (4 and 5 are never filled).
    static constexpr std::array<int, 8> kMaintainedSortModes{1, 2, 3, 6, 7, 8, 9, 10};

    zuDbData();
    virtual ~zuDbData();
    // The hashes the path index (exact paths) and the unique-ID index (IDs folded for case)
    // file a key under; pure, so a load's reader threads make them ahead of the inserts.
    static size_t pathHash(const QString& path);
    static size_t idHash(const QString& id);
    zuDbData(const zuDbData&) = delete;
    zuDbData& operator=(const zuDbData&) = delete;

    // Waits while a writer waits for the store. The lock lets readers in before a waiting
    // writer, so readers on several threads that take it again and again (a playlist load's
    // look-ups) would keep the main thread's writes out; such readers call this first.
    void letWritersFirst() const;

    // A worker's shared hold on the store; nests on one thread.
    class ReadLock {
      public:
        explicit ReadLock(const zuDbData& store);
        ~ReadLock();
        ReadLock(const ReadLock&) = delete;
        ReadLock& operator=(const ReadLock&) = delete;

      private:
        const zuDbData& store_;
        bool locked_;
    };

    // ---- Scalar properties ----
    Index songMaxRecordSpace() const { return songMaxRecordSpace_; }
    Index songMaxFields() const { return songMaxFields_; }
    Index recordCount() const { return totalRecordCount_; }
    Index trackCount() const { return totalTrackCount_; }
    // The record index at `position` of stored sort order `sortMode`; 0 outside the table.
    Index dissort(Index position, int sortMode) const;

    // Counts record-store writes: every writer bumps it as it starts and as it ends, so a
    // reader that sees the same count before and after its work saw no write overlap it.
    std::uint64_t changeCount() const { return changeCount_.load(); }
    // Counts the writes that may change what the rotations keep of records between draws:
    // a record's categories (column 6) or artist (column 2), or which records exist. Every
    // writer bumps it as it bumps changeCount, except a writer whose lock says that it
    // leaves those alone (WriteLock's Touches::NoRotationField), so that a writer added
    // later counts unless it says otherwise.
    std::uint64_t rotationFieldsChangeCount() const { return rotationFieldsChangeCount_.load(); }
    bool libraryChanged() const { return libraryChanged_.load(); }
    void libraryChanged(bool on) { libraryChanged_.store(on); }
    bool blockLogging() const { return blockLogging_.load(); }
    void blockLogging(bool on) { blockLogging_.store(on); }
    double changelogCheckTime() const { return changelogCheckTime_.load(); }
    void changelogCheckTime(double seconds) { changelogCheckTime_.store(seconds); }
    bool useAFInfoFirstForLengthNativeSeconds() const { return useAFInfoFirst_.load(); }
    void useAFInfoFirstForLengthNativeSeconds(bool on) { useAFInfoFirst_.store(on); }
    bool useCategoryColors() const { return useCategoryColors_.load(); }
    void useCategoryColors(bool on) { useCategoryColors_.store(on); }
    bool useFinderColorLabels() const { return useFinderColorLabels_.load(); }
    void useFinderColorLabels(bool on) { useFinderColorLabels_.store(on); }

    // ---- Plain text columns ----
    QString title(Index index, std::int64_t sortMode) const;  // column 1
    void title(Index index, std::int64_t sortMode, const QString& value);
    QString artist(Index index, std::int64_t sortMode) const;  // column 2
    void artist(Index index, std::int64_t sortMode, const QString& value);
    QString artistLast(Index index, std::int64_t sortMode) const;  // column 3
    void artistLast(Index index, std::int64_t sortMode, const QString& value);
    QString introTime(Index index, std::int64_t sortMode) const;  // column 4
    QString segueTime(Index index, std::int64_t sortMode) const;  // column 5
    void segueTime(Index index, std::int64_t sortMode, const QString& value);
    QString album(Index index, std::int64_t sortMode) const;  // column 9
    void album(Index index, std::int64_t sortMode, const QString& value);
    QString year(Index index, std::int64_t sortMode) const;  // column 10
    void year(Index index, std::int64_t sortMode, const QString& value);
    QString playcount(Index index, std::int64_t sortMode) const;  // column 14
    void playcount(Index index, std::int64_t sortMode, const QString& value);
    QString endingType(Index index, std::int64_t sortMode) const;  // column 17
    void endingType(Index index, std::int64_t sortMode, const QString& value);
    QString composer(Index index, std::int64_t sortMode) const;  // column 22
    void composer(Index index, std::int64_t sortMode, const QString& value);
    QString energyMood(Index index, std::int64_t sortMode) const;  // column 28; "0" empties
    void energyMood(Index index, std::int64_t sortMode, const QString& value);

    // ---- More text columns (stored forms: "0.0%" and "0" empty; notes on one line) ----
    void introTime(Index index, std::int64_t sortMode, const QString& value);  // column 4
    QString pitchOffset(Index index, std::int64_t sortMode) const;  // column 8; empty "0.0%"
    void pitchOffset(Index index, std::int64_t sortMode, const QString& value);
    QString lastPlay(Index index, std::int64_t sortMode) const;  // column 15
    void lastPlay(Index index, std::int64_t sortMode, const QString& value);
    QString vocalist(Index index, std::int64_t sortMode) const;  // column 16
    void vocalist(Index index, std::int64_t sortMode, const QString& value);
    // Column 20: line breaks stored as U+00B6, read back as CR; TAB as five spaces.
    QString notes(Index index, std::int64_t sortMode) const;
    void notes(Index index, std::int64_t sortMode, const QString& value);
    QString relatedArtist(Index index, std::int64_t sortMode) const;  // column 21
    void relatedArtist(Index index, std::int64_t sortMode, const QString& value);
    QString lyricist(Index index, std::int64_t sortMode) const;  // column 23
    void lyricist(Index index, std::int64_t sortMode, const QString& value);
    QString publisher(Index index, std::int64_t sortMode) const;  // column 24
    void publisher(Index index, std::int64_t sortMode, const QString& value);
    QString recordID(Index index, std::int64_t sortMode) const;  // column 25
    void recordID(Index index, std::int64_t sortMode, const QString& value);
    // Column 13 holds the raw level (empty = 255); volumeLevel is it on the listening curve.
    std::int64_t volumeLevel(Index index, std::int64_t sortMode) const;
    void volumeLevel(Index index, std::int64_t sortMode, std::int64_t level);
    std::int64_t volumeLevelRaw(Index index, std::int64_t sortMode) const;
    void volumeLevelRaw(Index index, std::int64_t sortMode, std::int64_t raw);

    // ---- Date and daypart restrictions (columns 18, 19, 29 and 30, 31, 32) ----
    QVariant restrictDateEnabled(Index index, std::int64_t sortMode) const;
    void restrictDateEnabled(Index index, std::int64_t sortMode, const QVariant& on);
    QVariant restrictDateStart(Index index, std::int64_t sortMode) const;
    void restrictDateStart(Index index, std::int64_t sortMode, const QVariant& date);
    QVariant restrictDateStop(Index index, std::int64_t sortMode) const;
    void restrictDateStop(Index index, std::int64_t sortMode, const QVariant& date);
    QVariant restrictDaypartEnabled(Index index, std::int64_t sortMode) const;
    void restrictDaypartEnabled(Index index, std::int64_t sortMode, const QVariant& on);
    // Today at the stored time of day (the current time when it cannot be read).
    QVariant restrictDaypartStart(Index index, std::int64_t sortMode) const;
    void restrictDaypartStart(Index index, std::int64_t sortMode, const QVariant& time);
    QVariant restrictDaypartStop(Index index, std::int64_t sortMode) const;
    void restrictDaypartStop(Index index, std::int64_t sortMode, const QVariant& time);
    // True unless an enabled, readable restriction rules out today / the current minute.
    bool restrictDateAllowedToday(Index index, std::int64_t sortMode) const;
    bool restrictDaypartAllowedNow(Index index, std::int64_t sortMode) const;
    // The two tests and the daypart readers go by the library's clock (LibraryHost.now).

    // While one lives, the restriction tests on its thread read the clock once and judge every
    // record of this store at that instant: the rotation's walk tests thousands of records,
    // and each should be judged at the same time as the next.
    class SameMoment {
      public:
        explicit SameMoment(const zuDbData& store);
        ~SameMoment();
        SameMoment(const SameMoment&) = delete;
        SameMoment& operator=(const SameMoment&) = delete;

      private:
        bool outermost_;
    };

    // Why the record needs the scripted Music-app player: 1 an Apple Music ".m4p" or a
    // ".movpkg" package, 2 any other ".m4p" on macOS 10.13 and later, else 0.
    std::int64_t needsASS(Index index, std::int64_t sortMode) const;

    // The 25-column TAB-separated track line of playlist files; record 0 gives the header
    // line (with FF FE before it in UTF-16). No encoding given: UTF-8.
    QByteArray playlistFormatOutputWithEncoding(std::optional<QStringConverter::Encoding> encoding,
                                                Index index, std::int64_t sortMode) const;

    // ---- Derived and normalised fields ----
    QString artistFull(Index index, std::int64_t sortMode) const;           // "2 3", trimmed
    QString artistFullLastFirst(Index index, std::int64_t sortMode) const;  // "3 2", trimmed
    QString titleSC(Index index, std::int64_t sortMode) const;  // first field of scTitle
    QString artistFullSC(Index index, std::int64_t sortMode) const;
    QString albumSC(Index index, std::int64_t sortMode) const;
    QString bpm(Index index, std::int64_t sortMode) const;               // "128.0"; "0.0" for none
    void bpm(Index index, std::int64_t sortMode, const QString& value);  // "0.0" empties
    QString cueinTime(Index index, std::int64_t sortMode) const;         // empty reads "00:00.00"
    void cueinTime(Index index, std::int64_t sortMode, const QString& value);
    double cueinTimeSeconds(Index index, std::int64_t sortMode) const;
    double segueTimeSeconds(Index index, std::int64_t sortMode) const;
    double introTimeSecondsREL(Index index, std::int64_t sortMode) const;
    double introTimeSecondsABS(Index index, std::int64_t sortMode) const;
    // Summed playing lengths of records[first..last] (last -1: to the end); elements outside
    // the store (break and marker rows) add nothing.
    double lengthSecondsRecsList(const std::vector<Index>& records, Index first, Index last) const;
    // Fills the length cache of every record whose cache is empty (main thread: a writer).
    void fillLengthCache();
    // The length the media file reports, measured by content in process: 999999 for a
    // stream address, -43 for a missing file, -1 when it cannot be measured, 0 for an index
    // out of range. `file` empty: the record's own file.
    double lengthNativeSeconds(const QFileInfo& file, Index index, std::int64_t sortMode);
    // The sample rate of the file (or the record's own) as "44.100 kHz"; empty when unknown.
    QString samplerate(Index index, std::int64_t sortMode, const QFileInfo& file, bool lookUp,
                       bool skipRemote);
    // The playing length from the segue and cue-in times (the cached key when set).
    double lengthSeconds(Index index, std::int64_t sortMode) const;
    // The one reading of a stored segue or cue-in time text, for every reader of those
    // columns (the lengths, the time order, the decks): the stored forms by their length and
    // the places of their colons (and no other colon), mm:ss.hh (8 characters), mmm:ss.hh (9)
    // and hh:mm:ss.hh (11); any other text by its ":"-separated fields as a display time, so
    // "01:02:03" is an hour, two minutes and three seconds. Never below 0.
    static double storedTimeSeconds(QStringView text);
    // A stored segue or cue-in time text as minutes and seconds, the form of the track
    // editor's time fields and of the library export file: a text with hours ("01:02:03.45")
    // is written afresh from its time ("62:03.45"), then the text is cut to `shortest`
    // characters, or to the whole minutes form where the minutes have more than two digits
    // ("100:00.45"); a negative `shortest` keeps the whole text. A cut hours text would
    // read as about a minute.
    static QString minutesTimeText(const QString& text, qsizetype shortest = -1);
    // The playing length of a record with these segue and cue-in texts, as lengthSeconds
    // and the time order's key hold it: 0.0000069 for "native" without a cue-in, 0.00001
    // for no usable length.
    static double playingLength(const QString& segue, const QString& cuein);
    QString displayTime(Index index, std::int64_t sortMode, bool withIntro) const;
    // A playing length as displayTime shows it ("3:25", "1:02:03").
    static QString displayLength(double seconds);
    QString displayTitleAndArtist(Index index, std::int64_t sortMode, bool compact) const;
    // Rebuilds column 12 (search text) of a resolved, in-range record.
    void UpdateSearchCache(Index index);
    // Track-list fields: columns 26 and 27 as stored; segue less cue-in time in whole
    // seconds (rounded down); fade override 2, or 1 with a segue time of 0 seconds that is
    // not "native"; the file path's last three characters name an audio or a video type.
    QString highestChart(Index index, std::int64_t sortMode) const;
    void highestChart(Index index, std::int64_t sortMode, const QString& value);
    QString popularity(Index index, std::int64_t sortMode) const;
    void popularity(Index index, std::int64_t sortMode, const QString& value);  // "0" empties
    QString lengthSecondsStr(Index index, std::int64_t sortMode) const;
    bool isVoiceOver(Index index, std::int64_t sortMode) const;
    bool isAudio(Index index, std::int64_t sortMode) const;
    bool isVideo(Index index, std::int64_t sortMode) const;

    // ---- Typed per-record fields ----
    std::int64_t fadeOverride(Index index, std::int64_t sortMode) const;
    void fadeOverride(Index index, std::int64_t sortMode, std::int64_t value);
    std::uint64_t fileID(Index index, std::int64_t sortMode) const;
    void fileID(Index index, std::int64_t sortMode, std::uint64_t value);
    std::int64_t mixMemory(Index index, int memory, std::int64_t sortMode) const;
    void mixMemory(Index index, int memory, std::int64_t sortMode, std::int64_t value);
    std::int64_t inPlaylistMark(Index index, std::int64_t sortMode) const;
    void inPlaylistMark(Index index, std::int64_t sortMode, std::int64_t value);
    bool requestHilite(Index index, std::int64_t sortMode) const;
    void requestHilite(Index index, std::int64_t sortMode, bool value);

    // Every in-playlist mark back to 0.
    void inPlaylistMarkClearAll();
    // The in-playlist marks that equal `mark` back to 0; the others stay.
    void inPlaylistMarkClear(std::int64_t mark);
    bool labelColorCustom(Index index, std::int64_t sortMode) const;
    void labelColorCustom(Index index, std::int64_t sortMode, bool on);
    void labelColor(Index index, std::int64_t sortMode, const QVariant& colour);
    // The colour to show: custom colour, else the file's Finder label (looked at now and then
    // when `refresh`), else the first coloured category, else 0. Main thread (it caches).
    QVariant labelColor(Index index, std::int64_t sortMode, bool refresh);
    // The colour labelColor answers, without its catch-all.
    QVariant labelColorShown(Index index, std::int64_t sortMode, bool refresh);
    // "a|b|c|d|e|" and back (six or more fields: the rest is ignored).
    QString mixMemoryExportAll(Index index, std::int64_t sortMode) const;
    void mixMemoryImportAll(Index index, std::int64_t sortMode, const QString& text);
    // The record at a position 1..trackCount of a sort order (0 otherwise).
    Index trackRecord(Index position, std::int64_t sortMode) const;
    // Notes on one line, cut to 128 characters plus "...".
    QString notesSingleLine(Index index, std::int64_t sortMode) const;
    QString playCountWithVerb(Index index, std::int64_t sortMode) const;  // "1 play", "7 plays"

    // ---- Chapters ("|"-joined display times) ----
    std::int64_t chapterCue(Index index, std::int64_t chapter, std::int64_t sortMode) const;
    void chapterCue(Index index, std::int64_t chapter, std::int64_t sortMode, std::int64_t value);
    bool chapterCycle(Index index, std::int64_t chapter, std::int64_t sortMode) const;
    void chapterCycle(Index index, std::int64_t chapter, std::int64_t sortMode, bool value);
    QStringList chapters(Index index, std::int64_t sortMode) const;
    void chapters(Index index, std::int64_t sortMode, const QStringList& value);
    double chapterTimeSeconds(Index index, std::int64_t chapter, std::int64_t sortMode) const;

    // ---- Categories (column 6) and the category table ----
    QString categories(Index index, std::int64_t sortMode) const;
    // Stores the text when it differs (ignoring case) and appends it to the change log.
    void categories(Index index, std::int64_t sortMode, const QString& value);
    void categoryAdd(Index index, std::int64_t sortMode, const QString& name);
    void categoryReplace(Index index, std::int64_t sortMode, const QString& oldName,
                         const QString& newName);
    QString catList(std::int64_t number) const;
    std::int64_t catListCount() const { return categoryListCount_; }
    Color catListColor(std::int64_t number, const QString& name);
    void catListColor(std::int64_t number, const QString& name, const QVariant& colour);
    // Converts a colour value (QColor, a number, "#RRGGBB" or "&hRRGGBB") to packed RGB.
    static Color toColor(const QVariant& value);

    // ---- Paths and unique IDs ----
    QString filepath(Index index, std::int64_t sortMode) const;
    void filepath(Index index, std::int64_t sortMode, const QString& path);
    QString filename(Index index, std::int64_t sortMode) const;
    QString filepathDisplayed(Index index, std::int64_t sortMode) const;
    std::int64_t filepathsModifiedTicks() const { return mSongpathModifiedTicks_.load(); }
    // How many path writes there have been: what was read of the paths is up to date while
    // this count stands (the tick stamp holds two writes of one tick alike, and a read between
    // them would take the second for one it had seen).
    std::int64_t filepathWrites() const { return mSongpathWrites_.load(); }
    // The records whose path changed since ResolvedLocations last read them.
    LocationChanges& locationChanges() const { return locationChanges_; }
    QString UniqueID(Index index, std::int64_t sortMode) const;
    void UniqueID(Index index, std::int64_t sortMode, const QString& id);
    // A new ID "seconds-COUNTER"; with a date, one not yet in the ID index. Empty on error.
    QString generateNewUniqueID(const std::optional<QDateTime>& date = std::nullopt);
    // Seconds of the date's local wall-clock time since 1 January 1904 (a date of another zone
    // taken to local time first), the form that unique IDs and the change-log times are
    // written in.
    static double totalSeconds1904(const QDateTime& date);
    // Sets the run's ID counter as if `lastUsed` had just been used (by default its start,
    // so that the next ID carries 186A1). For tests.
    static void resetUniqueIDCounter(int lastUsed = 100000);

    // ---- Bit rate and file flags ----
    // "N kbps" or empty; `file` (a QFileInfo; empty = none) is measured when given, else the
    // record's own file when lookUp allows.
    QString bitrate(Index index, std::int64_t sortMode, const QFileInfo& file, bool lookUp,
                    bool skipRemote);
    std::int64_t GetFileFlags(Index index, std::int64_t sortMode);
    // The file's rate in kbps measured now, 0 when it cannot be or `stop` ended the measure;
    // opens the file. Any thread.
    static double measureBitrateKbps(const QFileInfo& file,
                                     const std::atomic<bool>* stop = nullptr);
    // Keeps a rate measured elsewhere (a worker's) as the record's own. Main thread.
    void keepMeasuredBitrate(Index index, double kbps);

    // ---- Locating the media file (defined in zuDbData_getSongFile.cpp) ----
    // The record's media file, or none (an empty QFileInfo, encodedecode::isNone).
    QFileInfo getSongFile(Index index, std::int64_t sortMode, bool askUser);
    // The file last picked in the relink alert, afterwards its folder; none before.
    QFileInfo findfile() const { return findfile_; }
    // The name keys of the moved-file search (defined with the path accessors).
    static QString getSongStandardizeFilename(const QString& text);
    static QString getSongRemoveTrackNum(const QString& text);
    // The number at the start of a text (leading blanks skipped), 0 when there is none:
    // encodedecode::leadingNumber, under the name the record readers use.
    static double leadingNumber(QStringView text);

    // ---- Rotation table ----
    // Throws OutOfBoundsException outside slot 0..bound or category 0..500. Waits for a
    // running refresh on another thread (asking it to stop); on the refresh thread it reads
    // and writes directly.
    std::int64_t shoebox(Index recordSlot, int category);
    void shoebox(Index recordSlot, int category, std::int64_t value);
    bool shoeboxRefreshing() const { return rotationTable_.refreshing(); }
    bool shoeboxRefreshStop() const { return rotationTable_.stopRequested(); }

    // Held by the rotation refresh for its whole run: sets shoeboxRefreshing and owns the
    // rotation table until it ends. The refresh polls stopRequested() and ends early when it
    // is set. Take a ReadLock of the store first when the refresh also reads records.
    class ShoeboxRefresh : public RotationTable::Hold {
      public:
        explicit ShoeboxRefresh(zuDbData& store) : RotationTable::Hold(store.rotationTable_) {}
    };

  protected:
    // One record: its text columns and every per-record element.
    struct Record {
        RecordColumns song;  // text columns 0..kColumnBound
        static_assert(RecordColumns::kCount == kColumnBound + 1);
        QString scTitle, scArtist, scAlbum, scYear;  // sort keys; empty = not computed
        double scBPM = 0, scTime = 0, scDate = 0;    // sort keys; 0 = not computed
        std::int64_t scPlays = 0;
        QString mSongpath;
        std::uint64_t songFileID = 0;
        QString uniqueTrackID;
        std::int64_t bitrate = 0;
        std::int64_t songfade = 0;
        std::array<std::int64_t, kMixMemoryBound + 1> songmixmem{};
        QString songChapters;
        std::int64_t songChapterCue = 0;
        bool songChapterCycle = false;
        Color trackColor = 0;
        bool trackColorOverride = false;
        bool requestHilite = false;
        std::int64_t inPlaylist = 0;
        std::int8_t finderColor = 0;  // Finder label state: 0 unknown, 1 found, 2 none

        // Every sort key and the length cache marked not computed, for a writer that changed
        // the texts behind the setters: the next sort and lengthSeconds read the new texts.
        void forgetSortKeys() {
            scTitle.clear();
            scArtist.clear();
            scAlbum.clear();
            scYear.clear();
            scBPM = scTime = scDate = 0;
            scPlays = 0;
        }
    };

    // Exclusive hold for writers, on the main thread only; nests on the thread that holds
    // it, and throws when that thread holds a ReadLock (an upgrade would deadlock).
    // What a writer may change; a writer that never writes a record's categories or artist
    // and adds or clears no record says NoRotationField, which leaves the rotations' record
    // cache standing.
    enum class Touches { Anything, NoRotationField };
    class WriteLock {
      public:
        explicit WriteLock(const zuDbData& store, Touches touches = Touches::Anything);
        ~WriteLock();
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;

      private:
        struct CountChange {
            CountChange(const zuDbData& s, Touches t) : store(s), touches(t) { count(); }
            ~CountChange() { count(); }
            void count() const {
                store.changeCount_.fetch_add(1);
                if (touches == Touches::Anything) store.rotationFieldsChangeCount_.fetch_add(1);
            }
            const zuDbData& store;
            Touches touches;
        };
        const zuDbData& store_;
        bool locked_;
        CountChange countChange_;
    };

    // Range test and sort-order mapping; false when out of range.
    bool resolve(Index& index, std::int64_t sortMode) const;
    // Records live in fixed-size chunks, so growth never moves them.
    static constexpr int kChunkBits = 10;
    static constexpr Index kChunkMask = (Index{1} << kChunkBits) - 1;
    const Record& rec(Index resolved) const {
        return chunks_[static_cast<size_t>(resolved >> kChunkBits)][resolved & kChunkMask];
    }
    Record& rec(Index resolved) {
        return chunks_[static_cast<size_t>(resolved >> kChunkBits)][resolved & kChunkMask];
    }
    // True when the record has storage (0..recordBound_).
    bool hasRecord(Index index) const { return index >= 0 && index <= recordBound_; }
    QString column(Index index, std::int64_t sortMode, int col) const;
    void setColumn(Index index, std::int64_t sortMode, int col, const QString& value);
    // Grows every per-record table so that its bound is `bound`.
    void resizeTables(Index bound);
    // Grows the sort orders and rotation slots to `bound` but not the records' own storage,
    // which appendRecordHeld then makes a chunk at a time as records are handed out; a load
    // that knows its record count reserves so, instead of constructing every record twice.
    // resizeTables(bound) afterwards makes the rest.
    void reserveTables(Index bound);
    // Record storage up to `bound` (the sort orders already reach it).
    void makeRecords(Index bound);
    // The chunks that hold records 0..bound.
    static size_t chunksFor(Index bound) { return static_cast<size_t>(bound >> kChunkBits) + 1; }
    // Starts making the storage for records up to `bound` on another thread, which
    // makeRecords then takes chunk by chunk; stopRecordsAhead ends it (what was not taken
    // is freed). A load that knows its record count makes its storage so.
    void makeRecordsAhead(Index bound);
    void stopRecordsAhead() { recordsAhead_.reset(); }
    // Path and ID index upkeep for a resolved record; the caller holds the write lock.
    void storePath(Index resolved, const QString& path);
    // After a record's path was stored: the time of the change, and the record for the index
    // of locations through links.
    void pathStored(Index resolved);
    void storeUniqueID(Index resolved, const QString& id);
    // The same with the ID's hash made ahead (idHash(id)), as a load's reader threads do.
    void storeUniqueID(Index resolved, const QString& id, size_t hash);
    // storePath when no record holds the path yet, with one index look-up; otherwise
    // changes nothing and returns the record that holds it (-1 when stored).
    Index storePathIfNew(Index resolved, const QString& path);
    // The same with the path's hash made ahead (pathHash(path)).
    Index storePathIfNew(Index resolved, const QString& path, size_t hash);
    // Hands out the next record slot, cleared and placed last in the maintained sort
    // orders; the caller holds the write lock and has made room (index within
    // songMaxRecordSpace_).
    Index appendRecordHeld();
    void appendCategoryLog(const QString& value, const QString& uniqueID, const QString& path);
    // The keys of the path and ID indexes: a text and its hash, so that a look-up in a table
    // of a million records compares a record's characters (a cache miss away) only when the
    // hashes agree.
    struct PathKey {
        QString text;
        size_t hash = 0;
        bool operator==(const PathKey& other) const {
            return hash == other.hash && text == other.text;
        }
    };
    // A unique ID: two keys are equal when their case-folded texts are, and the key shares
    // the ID's characters rather than holding a folded copy.
    struct FoldedID {
        QString text;
        size_t hash = 0;  // of the case-folded text
        bool operator==(const FoldedID& other) const {
            return hash == other.hash && sameFolded(text, other.text);
        }
        // True exactly when the case-folded texts are equal.
        static bool sameFolded(const QString& a, const QString& b);
    };
    static PathKey pathKey(const QString& path);
    static FoldedID idKey(const QString& id);

    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::unique_ptr<StorageAhead<Record>> recordsAhead_;  // chunks made ahead for a load
    Index recordBound_ = -1;                              // highest record index with storage
    std::array<std::vector<std::int32_t>, kSortModeBound + 1> dissort_;
    Index songMaxFields_ = 0;
    Index songMaxRecordSpace_ = 0;
    Index totalRecordCount_ = 0;
    Index totalTrackCount_ = 0;

    // The records hold the keys' texts; the look-ups below compare with them.
    RecordIndex filePathsDict_;       // path (exact) -> record
    RecordIndex uniqueTrackIDsDict_;  // unique ID (case blind) -> record
    // The IDs records held before their present one (case-folded text -> record): a reference
    // that names an earlier ID still finds its record. Few records ever change their ID.
    QHash<QString, Index> formerUniqueIDs_;
    // Empties both ID indexes (a load or an import starts them afresh).
    void clearUniqueIDIndex();
    // A cleared record, or a slot handed out again, keeps no earlier ID.
    void dropFormerUniqueIDs(Index resolved);
    // The record holding the path or ID, -1 when none does.
    Index pathHolder(const PathKey& key) const;
    Index idHolder(const FoldedID& key) const;
    std::atomic<std::int64_t> mSongpathModifiedTicks_{0};
    std::atomic<std::int64_t> mSongpathWrites_{0};
    mutable LocationChanges locationChanges_;

    std::array<QString, kCategoryBound + 1> categoryList_;
    std::array<Color, kCategoryBound + 1> categoryColors_{};
    Index categoryListCount_ = 0;
    std::array<std::array<QString, 2>, kCategoryBound + 1> categoryListReshuffleMode_;
    std::array<std::array<std::int64_t, 2>, kCategoryBound + 1> shoeboxRotationCount_{};
    QHash<QString, Index> colorReadCache_;  // category name (folded) -> number hint
    QHash<QString, Index> colorWriteCache_;
    std::mutex colorCacheMutex_;

    RotationTable rotationTable_{kInitialBound};  // shoeboxA and its refresh handshake
    static_assert(RotationTable::kCategoryBound == kCategoryBound);

    mutable std::atomic<std::uint64_t> changeCount_{0};
    mutable std::atomic<std::uint64_t> rotationFieldsChangeCount_{0};
    std::atomic<bool> libraryChanged_{false};
    std::atomic<bool> blockLogging_{false};
    std::atomic<double> changelogCheckTime_{0};
    std::atomic<bool> useAFInfoFirst_{false};
    std::atomic<bool> useCategoryColors_{false};
    std::atomic<bool> useFinderColorLabels_{false};

    // The missing-file prompt of getSongFile: remove, scan, pick the file, or give up.
    QFileInfo askForMissingFile(Index record, const QString& fileName);
    // findfile: the file last picked in the relink alert, then its folder (empty = none).
    QFileInfo findfile_;

  private:
    mutable std::shared_mutex mutex_;
    mutable std::atomic<std::thread::id> writer_{};
    mutable std::atomic<int> writersWaiting_{0};
};
