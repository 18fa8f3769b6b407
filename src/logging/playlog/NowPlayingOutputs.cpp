/*
 * Publishes what is on air: the now-playing and recently played pages, one-line text files and a
 * session-bus signal. A page starts from the user's template or a built-in text, has its codes
 * replaced with the record's values and goes as bytes to the background writer, whose outcome
 * comes back to tellWrite. writeNowPlaying and writeBreak first reset the cover export's state, so
 * that the last track's picture is not taken for the new one's. pageRecord_ and recentWritten_
 * remember what rewritePages has to make again when a cover could not be written.
 */
#include "logging/playlog/NowPlayingOutputs.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QVariantMap>
#include <cerrno>

#include "core/PlainText.h"
#include "core/RepeatedFailure.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbData.h"
#include "library/zuDbMod.h"
#include "logging/playlog/CoverExport.h"
#include "logging/playlog/PlayLogHost.h"
#include "logging/playlog/StreamTextFilter.h"
#include "logging/playlog/TemplateCodes.h"
#include "platform/Seam.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderMaking.h"
#include "playback/AVEngineServices.h"

namespace playlog {

// The page takes its extension from the template, so "onair.txt" gives "NowPlaying.txt". With no
// template file, or a template name without a dot, it is ".html".
QString pageFileName(const QString& stem, const QString& templatePath) {
    if (!templatePath.isEmpty() && QFileInfo(templatePath).isFile()) {
        const QStringList parts = QFileInfo(templatePath).fileName().split(u'.');
        if (parts.size() >= 2) return stem + u'.' + parts[1];
    }
    return stem + QStringLiteral(".html");
}

namespace {

// The outputs' failed writes, made again at every track while the disk stays full or
// read-only: each told once.
RepeatedFailure& outputFailures() {
    // One object for all outputs, because a success can end a failure only where that failure was
    // recorded under the same subject.
    static RepeatedFailure failures;
    return failures;
}

// Tells a write of the output at `path`: its failure once per cause while it lasts, and the
// first write that goes through after one was told, with the file, so that the operator knows
// the trouble is over. `subject` is whose failures it counts with (the file, or the folder of
// files that take turns); `failure` is the failure's line. True when written.
bool tellWrite(const QString& path, const QString& subject, const platform::WriteResult& written,
               const QString& failure, const QString& savedAgain) {
    auto& report = Seam<encodedecode::ErrorReportService>::get();
    if (written.ok()) {
        if (outputFailures().succeeded(subject)) report.logLineWithTimeStamp(savedAgain + path);
        return true;
    }
    // The cause as a failure of the subject: the covers' failures are one whatever their name.
    platform::WriteResult counted = written;
    counted.file = subject;
    if (outputFailures().isNew(counted.cause(), subject)) report.logLineWithTimeStamp(failure);
    return false;
}

// A now-playing text file, one line.
void writeTextFile(const QString& path, const QString& line) {
    // The write happens after this function has returned, so the callback holds its own copy of
    // the path.
    platform::writeFileLater(
        path, (line + u'\n').toUtf8(), [path](const platform::WriteResult& written) {
            // A folder of the path that has become something else is not reported: the
            // folder went away between two tracks, and the next track finds it gone.
            if (written.code == ENOTDIR) return;
            // The file is named: two text files (in the Logs folder and in the user's data
            // folder) share the line.
            if (!tellWrite(path, path, written,
                           QStringLiteral("There was an error saving the NowPlaying.txt log file "
                                          "(error %1): %2")
                               .arg(QString::number(written.code), path),
                           QStringLiteral("The NowPlaying.txt log file is saved again: ")))
                return;
            // Reached only after a write that went through, since the type and creator are set on
            // the file itself.
            encodedecode::setTypeAndCreator(QFileInfo(path), "TEXT", "ttxt");
        });
}

}  // namespace

// Returns before the page is on disk. The caller gets no outcome; a failure shows only in the log.
void replacePage(const QString& path, const QByteArray& bytes) {
    platform::writeFileLater(path, bytes, [path](const platform::WriteResult& written) {
        if (tellWrite(path, path, written,
                      QStringLiteral("There was an error saving the page (error %1): %2")
                          .arg(QString::number(written.code), written.message),
                      QStringLiteral("The page is saved again: ")))
            encodedecode::setTypeAndCreator(QFileInfo(path), "HTML", "????");
    });
}

// The picture is encoded here, before the hand-over, so the writer needs only the bytes and the
// caller's image may change afterwards. False means that nothing was handed over and `settled`
// will not be called; after true, `settled` gets the outcome, possibly before this function
// returns.
bool replaceJpeg(const QString& path, const QImage& picture, int quality, FailuresOf failuresOf,
                 std::function<void(bool written)> settled) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG", quality)) return false;
    // Covers take turns under changing names, so "Artwork/cover3.jpg" and "Artwork/cover7.jpg"
    // both count under "Artwork", and a full disk is not told once for each name.
    const QString subject = failuresOf == FailuresOf::folder ? QFileInfo(path).path() : path;
    platform::writeFileLater(
        path, bytes,
        [path, subject, settled = std::move(settled)](const platform::WriteResult& written) {
            const bool ok =
                tellWrite(path, subject, written,
                          QStringLiteral("There was an error saving the cover image (error %1): %2")
                              .arg(QString::number(written.code), written.message),
                          QStringLiteral("The cover image is saved again: "));
            if (settled) settled(ok);
        });
    return true;
}

// A folder gets the page under its own name: "/srv/www" and "NowPlaying.html" give
// "/srv/www/NowPlaying.html". Anything else is taken as the full path of the copy. An empty result
// means no copy.
QString copyDestination(const QString& place, const QString& pageFile) {
    if (place.isEmpty()) return {};
    const QFileInfo item(place);
    const QString destination =
        item.isDir() ? QDir(place).filePath(QFileInfo(pageFile).fileName()) : place;
    // A place that leads back to the page itself would only write the same file twice. Letter case
    // is ignored, so names that differ only in case count as the same file.
    if (QFileInfo(destination)
            .absoluteFilePath()
            .compare(QFileInfo(pageFile).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return {};
    return destination;
}

}  // namespace playlog

namespace {

using playlog::CodeEscaping;

constexpr std::int64_t kMode = 0;

QString refreshLine() {
    // Reloads the page every 30 seconds. The random number changes the address, so the browser is
    // unlikely to answer from its cache.
    return QStringLiteral("<meta http-equiv=refresh content='30;url=?%1'>")
        .arg(encodedecode::radman().InRange(10000, 99999));
}

QString readTemplate(const QString& path) {
    // No path, an unreadable file and an empty file all give empty text, which the track pages
    // take as the sign to use the built-in page.
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Values go into a text template as they are, into every other page escaped.
CodeEscaping escapingFor(const QString& pageFile) {
    // The page's extension follows the template's, so a ".txt" template leads here to unescaped
    // values.
    return pageFile.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? CodeEscaping::None
                                                                         : CodeEscaping::Html;
}

bool isStream(const QString& title) { return Seam<AVEngineServices>::get().isStreamingURL(title); }

// A stream carries its address as its title, so the live-feed text is shown in its place.
QString shownTitle(const QString& title) { return isStream(title) ? TR::TRLiveFeed() : title; }

// Still holds codes, which writeNowPlayingPage fills in. The script works on the filled text:
// without a year, its test reads '' == '' and hides the year's brackets, and an ArtworkTrueFalse
// value of "false" hides the picture block.
QString builtInNowPlayingPage(const QString& storeLink) {
    return QStringList{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"),
        refreshLine(),
        QStringLiteral("<style>.KelvaraArtwork { float:left; margin-right:10px; width:150; "
                       "height:150; }</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=000000 text=999999>"),
        QStringLiteral("<div id='art'><!--Kelvara Artwork--></div>"),
        QStringLiteral("<font face=geneva,helvetica,arial size=3 color=aaaaaa>"),
        QStringLiteral("<font size=+2 color=ffffff><!--Kelvara Title--></font><br>"),
        QStringLiteral("<span id='artist'><font size=+1><!--Kelvara Artist--></font><br></span>"),
        QStringLiteral("<span id='album'><!--Kelvara Album-->"),
        QStringLiteral("<span id='year'> (<!--Kelvara Year-->)</span><br></span>"),
        QStringLiteral("</font>"),
        QStringLiteral("<script>"),
        QStringLiteral("if ('<!--Kelvara Artist-->' == '') "
                       "{document.getElementById('artist').style.display = 'none';}"),
        QStringLiteral("if ('<!--Kelvara Album-->' == '') "
                       "{document.getElementById('album').style.display = 'none';}"),
        QStringLiteral("if ('<!--Kelvara Year-->' == '') "
                       "{document.getElementById('year').style.display = 'none';}"),
        QStringLiteral("if ('<!--Kelvara ArtworkTrueFalse-->' == 'false') "
                       "{document.getElementById('art').style.display = 'none';}"),
        QStringLiteral("</script>"),
        storeLink,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    }
        .join(u'\n');
}

// Its one code asks for the ten newest tracks; writeRecentlyPlayed also fills it when there are
// fewer.
QString builtInRecentlyPlayedPage() {
    return QStringList{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"),
        refreshLine(),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=000000 text=ffffff>"),
        QStringLiteral("<font face=geneva,helvetica,arial size=1>"),
        QStringLiteral("<!--Kelvara Last 10-->"),
        QStringLiteral("</font>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    }
        .join(u'\n');
}

// The title, artist and album lines of a record as the pages show them.
QString recordLines(const zuDbData& db, std::int64_t r, CodeEscaping escaping,
                    const QString& lineEnd) {
    // The values are escaped here while the tags around them are not, so callers must insert the
    // result without escaping it again.
    QString text = playlog::pageText(shownTitle(db.title(r, kMode)), escaping) +
                   QStringLiteral("<br>") + lineEnd;
    const QString artist = db.artistFull(r, kMode);
    if (!artist.isEmpty())
        text += playlog::pageText(artist, escaping) + QStringLiteral("<br>") + lineEnd;
    // The year belongs to the album line and is left out with it. A full record gives, for
    // example, "Song<br>Band<br>Disc (1999)<br>", with `lineEnd` after each <br>.
    const QString album = db.album(r, kMode);
    if (!album.isEmpty()) {
        text += playlog::pageText(album, escaping);
        const QString year = db.year(r, kMode);
        if (!year.isEmpty())
            text += QStringLiteral(" (") + playlog::pageText(year, escaping) + u')';
        text += QStringLiteral("<br>") + lineEnd;
    }
    return text;
}

// The page written, and the same bytes at the place setting 3373 names.
void writePage(const QString& pageFile, const QByteArray& page) {
    playlog::replacePage(pageFile, page);
    // Read at every write, so a changed setting counts from the next page on.
    const QString destination =
        playlog::copyDestination(encodedecode::resRead(SettingsIds::NowPlayingCopyPlace), pageFile);
    if (!destination.isEmpty()) playlog::replacePage(destination, page);
}

// Whatever stands under the name goes: a file, a link (never what it points to) or an empty
// folder. A folder that still holds something is left, so that nothing of its content is lost.
void removeStaleItem(const QString& path) {
    const QFileInfo item(path);
    // isDir() follows links, so the link test keeps a link to a folder out of this branch. rmdir
    // itself refuses a folder that is not empty.
    if (item.isDir() && !item.isSymLink())
        QDir().rmdir(path);
    else if (item.exists() || item.isSymLink())
        QFile::remove(path);
}

// The desktop's notification of the new track: a session-bus signal that players,
// encoders and scripts can listen to.
void notify(const QString& text, const QVariantMap& values) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, as on a machine with no desktop session, the notification is dropped
    // and the files are still written.
    if (!bus.isConnected()) return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/brunholdmedia/Kelvara"),
                                                     QStringLiteral("com.brunholdmedia.Kelvara"),
                                                     QStringLiteral("nowPlaying"));
    signal << text << values;
    bus.send(signal);
}

// The page's file in the Logs folder; empty when there is no Logs folder.
QString pageInLogs(const QString& stem, const QString& templatePath) {
    const QString logs = NowPlayingOutputs::logsFolder();
    // Checked at every call, so a folder that disappears while the program runs stops the pages
    // and one that comes back resumes them.
    if (logs.isEmpty() || !QFileInfo(logs).isDir()) return {};
    return QDir(logs).filePath(playlog::pageFileName(stem, templatePath));
}

}  // namespace

QString NowPlayingOutputs::logsFolder() { return encodedecode::logsFolder(); }

QString NowPlayingOutputs::userDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Only the "Kelvara" folder is created; the base folder must already exist.
    if (base.isEmpty() || !QFileInfo(base).isDir()) return {};
    const QString folder = QDir(base).filePath(QStringLiteral("Kelvara"));
    platform::makeFolders(folder);
    // The folder's presence decides, not the result of making it, so one that was there before
    // counts as well.
    return QFileInfo(folder).isDir() ? folder : QString();
}

void NowPlayingOutputs::recentlyPlayedAdd(std::int64_t record, const QString& title,
                                          const QString& artist, const QString& album) {
    // The newest entry stands at the back. The texts are kept beside the record number because
    // record 0 can stand for different entries, whose texts could not be read back from it later.
    recent_.push_back({record, title, artist, album});
    while (recent_.size() > kRecentlyPlayed) recent_.pop_front();
}

void NowPlayingOutputs::writeNowPlayingPage(zuDbData& db, std::int64_t r) {
    const QString pageFile = pageInLogs(QStringLiteral("NowPlaying"), templateNowPlaying);
    if (pageFile.isEmpty()) return;
    const CodeEscaping escaping = escapingFor(pageFile);
    // An edited template counts from the next page on, without a restart.
    QString page = readTemplate(templateNowPlaying);
    if (page.isEmpty())
        page = builtInNowPlayingPage(
            Logging::iTunesLinkShareAd(db.artistFull(r, kMode), db.album(r, kMode)));
    // recordLines has already escaped its values; escaping them again here would turn "&amp;" into
    // "&amp;amp;" and show the <br> tags as text.
    page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara NowPlaying-->"),
                                recordLines(db, r, escaping, QString()), CodeEscaping::None);
    // Row -1 stands for the track on air, as in Logging::saveCover.
    page = Logging::replaceKelvaraCodes(page, db, r, -1, escaping);
    writePage(pageFile, page.toUtf8());
}

void NowPlayingOutputs::rewritePages() {
    // A rewrite comes from a timer and not from a track change, so it may arrive while the program
    // is quitting or has no library.
    if (encodedecode::quitnow() || !zuDbMod::hasZuData()) return;
    zuDb& db = zuDbMod::zuData();
    // Negative after a break, whose page belongs to no record and must not be replaced by the last
    // track's.
    if (pageRecord_ >= 0) writeNowPlayingPage(db, pageRecord_);
    // Only a page written before is made again, so a failed cover never creates the recently
    // played page by itself.
    if (recentWritten_) writeRecentlyPlayed(db);
}

// Resets the cover state, writes the page, then the text files, and asks for the notification
// last, since that may have to wait for the picture. The page comes before the wait because
// filling its codes is what can start the picture's write.
void NowPlayingOutputs::writeNowPlaying(zuDbData& db, std::int64_t r) {
    const QString logs = logsFolder();
    const QString pageName =
        playlog::pageFileName(QStringLiteral("NowPlaying"), templateNowPlaying);
    // Must come before the page is made: a reset after it would drop the write that the page has
    // just started.
    Logging::coverExport().startNowPlaying();
    // Set before the page is made, so a cover that fails later has its page made again for this
    // record.
    pageRecord_ = r;
    writeNowPlayingPage(db, r);
    // Playback goes on between the page and the text files.
    Seam<PlayLogHost>::get().mainLoopTick();

    // The text file is one line and the notification's texts are read as lines: each value
    // goes on one line of plain text before it is adapted for streaming software.
    const auto filtered = [](const QString& value) {
        return Logging::filterStreamMetadata(plaintext::oneLine(value));
    };
    const QString title = db.title(r, kMode);
    const QString artist = db.artistFull(r, kMode);
    const QString album = db.album(r, kMode);
    // Gives "Band - Song - Disc", leaving out an empty artist or album together with its dash. The
    // live-feed text goes in as it is.
    QString line = isStream(title) ? TR::TRLiveFeed() : filtered(title);
    if (!artist.isEmpty()) line = filtered(artist) + QStringLiteral(" - ") + line;
    if (!album.isEmpty()) line += QStringLiteral(" - ") + filtered(album);
    if (!logs.isEmpty() && QFileInfo(logs).isDir()) {
        // With a ".txt" template the page itself is "NowPlaying.txt", so the line goes under
        // another name; otherwise the two would overwrite each other in the same folder.
        const QString name = pageName == QLatin1String("NowPlaying.txt")
                                 ? QStringLiteral("NowPlaying (artist-title).txt")
                                 : QStringLiteral("NowPlaying.txt");
        playlog::writeTextFile(QDir(logs).filePath(name), line);
    }
    const QString user = userDataFolder();
    // Written whether or not there is a Logs folder, and always under the plain name, since no
    // page is written here.
    if (!user.isEmpty())
        playlog::writeTextFile(QDir(user).filePath(QStringLiteral("NowPlaying.txt")), line);

    QVariantMap values{
        {QStringLiteral("Title"), isStream(title) ? TR::TRLiveFeed() : filtered(title)},
        {QStringLiteral("Artist"), filtered(artist)},
        {QStringLiteral("Album"), filtered(album)},
        {QStringLiteral("Year"), filtered(db.year(r, kMode))},
        {QStringLiteral("Category"), filtered(db.categories(r, kMode))},
        {QStringLiteral("Time"), encodedecode::convertTimeSecondsToDisplay(
                                     db.segueTimeSeconds(r, kMode), true, true, false)}};
    // The notification names the picture once it is on disk, and none when its write failed.
    Logging::coverExport().whenNowPlayingPictureSettled(
        [line, values](const QString& artwork) mutable {
            // May run long after writeNowPlaying has returned, so the line and the values are held
            // as copies. With no artwork the key is left out, not sent empty.
            if (!artwork.isEmpty()) values.insert(QStringLiteral("Artwork"), artwork);
            notify(line, values);
        });
}

// Fills the page in one pass from the newest entry to the oldest. Record 0 is borrowed to show its
// logged texts, so the loop must not be left before the lines that put its own texts back.
void NowPlayingOutputs::writeRecentlyPlayed(zuDbData& db) {
    const QString pageFile = pageInLogs(QStringLiteral("RecentlyPlayed"), templateRecentlyPlayed);
    if (pageFile.isEmpty()) return;
    const CodeEscaping escaping = escapingFor(pageFile);
    QString page = readTemplate(templateRecentlyPlayed);
    if (page.isEmpty()) page = builtInRecentlyPlayedPage();

    // Record 0 shows each of its entries as it was when logged, and is put back after.
    const QString keptTitle = db.title(0, kMode), keptArtist = db.artist(0, kMode),
                  keptAlbum = db.album(0, kMode);
    QString list;
    std::int64_t n = 0;
    // The list grows with each entry and is put in at each step, so "<!--Kelvara Last 3-->"
    // receives exactly the three newest tracks.
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
        ++n;
        // Other records still have their own data in the library, so only record 0 needs the
        // logged texts.
        if (it->record == 0) {
            db.title(0, kMode, it->title);
            db.artist(0, kMode, it->artist);
            db.album(0, kMode, it->album);
        }
        list +=
            recordLines(db, it->record, escaping, QStringLiteral("\n")) + QStringLiteral("<hr>\n");
        page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara Last %1-->").arg(n), list,
                                    CodeEscaping::None);
        // The row number n lets a template address one entry, 1 being the newest.
        page = Logging::replaceKelvaraCodes(page, db, it->record, n, escaping);
    }
    // Serves the codes that ask for more tracks than there are. With four entries, "<!--Kelvara
    // Last 10-->" becomes the whole list followed by "<!--10-->", which a browser does not show.
    page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara Last "),
                                list + QStringLiteral("<!--"), CodeEscaping::None);
    // Put back only now, because both the lines and the codes above read record 0 during the loop.
    db.title(0, kMode, keptTitle);
    db.artist(0, kMode, keptArtist);
    db.album(0, kMode, keptAlbum);
    // Goes to the Logs folder alone; the copy at the place from the settings is made for the
    // now-playing page only.
    playlog::replacePage(pageFile, page.toUtf8());
    recentWritten_ = true;
}

// Record -1 is a talk break and gives the line "Talk Break - ID/PSA"; any other value gives "n/a -
// n/a". The user's text file and the notification come first, because they do not need the Logs
// folder that the picture and the page are written to.
void NowPlayingOutputs::writeBreak(std::int64_t record) {
    const bool talk = record == -1;
    const QString na = QStringLiteral("n/a");
    const QString title = talk ? QStringLiteral("Talk Break") : na;
    const QString artist = talk ? QString() : na;
    const QString album = talk ? QStringLiteral("ID/PSA") : na;
    const QString time = talk ? QStringLiteral("1:00") : na;
    const QString logs = logsFolder();
    const bool haveLogs = !logs.isEmpty() && QFileInfo(logs).isDir();
    Logging::coverExport().startNowPlaying();
    // Without this, a cover that fails during the break would bring the last track's page back
    // over the break's.
    pageRecord_ = -1;
    if (haveLogs) removeStaleItem(QDir(logs).filePath(QStringLiteral("NowPlaying")));

    const QString line = title + QStringLiteral(" - ") + album;
    const QString user = userDataFolder();
    if (!user.isEmpty())
        playlog::writeTextFile(QDir(user).filePath(QStringLiteral("NowPlaying.txt")), line);
    // Sent at once, unlike a track's, as there is no picture to wait for.
    notify(line, {{QStringLiteral("Title"), title},
                  {QStringLiteral("Artist"), artist},
                  {QStringLiteral("Album"), album},
                  {QStringLiteral("Year"), na},
                  {QStringLiteral("Category"), na},
                  {QStringLiteral("Time"), time}});
    if (!haveLogs) return;

    QImage blank(5, 5, QImage::Format_RGB32);
    blank.fill(Qt::black);
    // Takes the place of the last track's artwork. The cover export is not told of it, so the
    // black square never counts as any record's picture.
    playlog::replaceJpeg(QDir(logs).filePath(QStringLiteral("NowPlaying.jpg")), blank, 25);

    // Named by the same rule as a track's page, so the break overwrites that page instead of
    // standing beside it.
    const QString pageFile = QDir(logs).filePath(
        playlog::pageFileName(QStringLiteral("NowPlaying"), templateNowPlaying));
    QString page = readTemplate(templateNowPlaying);
    if (!templateNowPlaying.isEmpty() && QFileInfo(templateNowPlaying).isFile()) {
        // These codes are replaced with nothing, so a template does not show values of the last
        // track or codes left unfilled.
        const char* empties[] = {"Artist",     "Album",         "BPM",       "Categories",
                                 "Composer",   "HighestChart",  "Lyricist",  "Notes",
                                 "Popularity", "RecordID",      "Publisher", "Year",
                                 "Length",     "LengthSeconds", "Path",      "Filename",
                                 "UniqueID",   "LastPlayDate",  "PlayCount"};
        // Row -1 gives the codes of the track on air, the form that a now-playing template uses.
        for (const char* name : {"NowPlaying", "Title"})
            page = playlog::replaceCode(page, playlog::codeText(QLatin1String(name), -1), na,
                                        CodeEscaping::None);
        for (const char* name : empties)
            page = playlog::replaceCode(page, playlog::codeText(QLatin1String(name), -1), {},
                                        CodeEscaping::None);
        // Lets a template hide its picture block in the way the built-in page's script does.
        page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara ArtworkTrueFalse-->"),
                                    QStringLiteral("false"), CodeEscaping::None);
        // The name stays the same while the picture behind it changes; the random number makes a
        // browser fetch the blank one instead of showing the cached cover.
        page = playlog::replaceCode(
            page, QStringLiteral("<!--Kelvara Artwork-->"),
            QStringLiteral("<img src=\"NowPlaying.jpg?%1\" alt=\"album artwork\" "
                           "class=\"KelvaraArtwork\">")
                .arg(encodedecode::radman().InRange(10000, 99999)),
            CodeEscaping::None);
        page = playlog::replaceCode(page, QStringLiteral("<!--Kelvara ArtworkFile-->"), {},
                                    CodeEscaping::None);
    } else {
        // Has no codes to fill. The refresh line is kept so that an open browser moves on to the
        // next track's page by itself.
        page =
            QStringList{
                QStringLiteral("<html>"),
                QStringLiteral(
                    "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"),
                QStringLiteral("<body bgcolor=000000 text=999999>"),
                refreshLine(),
                QStringLiteral("<font face=geneva,helvetica,arial size=3 color=aaaaaa>"),
                QStringLiteral("<font size=+2 color=ffffff>n/a</font><br>"),
                QStringLiteral("</body>"),
                QStringLiteral("</html>"),
            }
                .join(u'\n') +
            u'\n';
    }
    writePage(pageFile, page.toUtf8());
}
