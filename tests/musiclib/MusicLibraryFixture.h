#pragma once
// An exported music library written by the test: a property list of tracks whose media
// files ffmpeg makes at test time, with locations in the forms a music application writes
// them (file://localhost/ or file:///, percent escapes for blanks and non-ASCII letters).
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>

// One key and its value element of a track's dictionary.
struct MusicLibKey {
    QString key;
    QString element;  // "string", "integer", "date", "true", "false"
    QString text;
};

inline MusicLibKey mlText(const QString& key, const QString& value) {
    return {key, "string", value};
}
inline MusicLibKey mlNumber(const QString& key, qint64 n) {
    return {key, "integer", QString::number(n)};
}
inline MusicLibKey mlDate(const QString& key, const QDateTime& date) {
    return {key, "date", date.toUTC().toString(Qt::ISODate)};
}
inline MusicLibKey mlFlag(const QString& key) { return {key, "true", {}}; }

// A file URL as the music application writes it; `localhost` puts the host in.
inline QString mlLocation(const QString& path, bool localhost) {
    QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    if (localhost) url.insert(7, QStringLiteral("localhost"));
    return url;
}

inline QString mlEscaped(const QString& text) { return text.toHtmlEscaped(); }

inline QByteArray mlLibraryXml(const std::vector<std::vector<MusicLibKey>>& tracks,
                               const QString& musicFolder = {}) {
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>Major Version</key><integer>1</integer>\n");
    if (!musicFolder.isEmpty())
        xml += "\t<key>Music Folder</key><string>" + mlEscaped(musicFolder) + "</string>\n";
    xml += "\t<key>Tracks</key>\n\t<dict>\n";
    int id = 100;
    for (const std::vector<MusicLibKey>& track : tracks) {
        xml += QStringLiteral("\t\t<key>%1</key>\n\t\t<dict>\n").arg(++id);
        xml += QStringLiteral("\t\t\t<key>Track ID</key><integer>%1</integer>\n").arg(id);
        for (const MusicLibKey& k : track) {
            xml += "\t\t\t<key>" + mlEscaped(k.key) + "</key>";
            if (k.element == u"true" || k.element == u"false")
                xml += '<' + k.element + "/>\n";
            else
                xml += '<' + k.element + '>' + mlEscaped(k.text) + "</" + k.element + ">\n";
        }
        xml += "\t\t</dict>\n";
    }
    xml += "\t</dict>\n\t<key>Playlists</key>\n\t<array>\n\t</array>\n</dict>\n</plist>\n";
    return xml.toUtf8();
}

inline bool mlWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A short tone encoded by ffmpeg (the format follows the extension).
inline bool mlTone(const QString& path, double seconds) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                            QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

#include <QTemporaryDir>
#include <memory>

#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"

// A settings store of the test's own for as long as it lives.
class MusicLibSettings {
  public:
    MusicLibSettings() {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
    }
    ~MusicLibSettings() {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<ZuPreferences> prefs_;
};
