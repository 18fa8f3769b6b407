#pragma once
// A day of plays for the report tests (a program start, awkward values, a repeat, a track
// without a unique ID, a category the filters leave out, an undated line), the context of
// its save, and the golden files (KELVARA_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "logging/logwindow/LogRow.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/reports/ReportWriter.h"

namespace reporttest {

using namespace logwindow;
using namespace reports;

struct ReportTestTrack {
    QString title, artist, album, categories, length, composer, publisher, recordId, uniqueId;
};

inline LogRow reportTrack(const QDateTime& when, const ReportTestTrack& t) {
    return rowFromLine(playlog::trackLine(
        when, {t.title, t.artist, t.album, QStringLiteral("2001"), t.categories, QString(),
               t.length, QStringLiteral("4"), QString(), t.composer, QString(), t.publisher,
               t.recordId, QStringLiteral("/m/x.mp3"), t.uniqueId, QString()}));
}

// A play with only its title, artist and album.
inline LogRow reportTrack(const QDateTime& when, const QString& title, const QString& artist,
                          const QString& album = {}) {
    return reportTrack(when, {title, artist, album, {}, {}, {}, {}, {}, {}});
}

inline LogRow reportEvent(const QDateTime& when, const QString& text) {
    return rowFromLine(playlog::textLine(when, text));
}

inline QDateTime day(int d, int h, int m = 0, int s = 0) {
    return QDateTime(QDate(2024, 3, d), QTime(h, m, s));
}

// One day of plays: a program start, tracks with awkward values, a repeat, a track without
// a unique ID, a category the filters leave out, and an undated line.
inline std::vector<LogRow> reportDay() {
    return {
        reportEvent(day(15, 14, 0, 0), QStringLiteral("Opened Playlist: Jazz Hour 03/15/2024 #12")),
        reportTrack(day(15, 14, 5, 9),
                    {QStringLiteral("Blue, \"Green\" | Red"), QStringLiteral("Ätna Straße"),
                     QStringLiteral("Album A"), QStringLiteral("Jazz/Vocal"),
                     QStringLiteral("3:45"), QStringLiteral("Cömposer"), QString(),
                     QStringLiteral("USRC17607839"), QStringLiteral("U1")}),
        reportTrack(day(15, 14, 8, 29),
                    {QStringLiteral("Second"), QStringLiteral("B"), QStringLiteral("Album B"),
                     QStringLiteral("Pop"), QStringLiteral("1:02:03"), QString(),
                     QStringLiteral("Label B"), QStringLiteral("R2"), QStringLiteral("U2")}),
        reportTrack(day(15, 15, 0, 0),
                    {QStringLiteral("Stream title"), QStringLiteral("Live"), QString(), QString(),
                     QStringLiteral("native"), QString(), QString(), QString(), QString()}),
        reportTrack(day(15, 15, 10, 0),
                    {QStringLiteral("Ad spot"), QStringLiteral("Sponsor"), QString(),
                     QStringLiteral("Commercials"), QStringLiteral("0:30"), QString(), QString(),
                     QString(), QStringLiteral("U9")}),
        reportEvent(day(15, 16, 0, 0), QStringLiteral("Opened Playlist: Morning Show - 7")),
        reportTrack(day(15, 16, 1, 0),
                    {QStringLiteral("Second"), QStringLiteral("B"), QStringLiteral("Album B"),
                     QStringLiteral("Pop"), QStringLiteral("1:02:03"), QString(),
                     QStringLiteral("Label B"), QStringLiteral("R2"), QStringLiteral("U2")}),
        rowFromLine(QStringLiteral("garbage\t16:02:00\tphantom")),
    };
}

inline ReportContext reportContext() {
    ReportContext c;
    c.saveStart = QDateTime(QDate(2024, 4, 5), QTime(14, 5, 9));
    c.logName = QStringLiteral("Log 2024-03-15");
    return c;
}

inline ReportOptions withFilter(ReportOptions o) {
    o.catFilter = QStringLiteral("commercials");
    return o;
}

inline QByteArray golden(const QString& name, const QByteArray& actual) {
    const QString path = QStringLiteral(KELVARA_FIXTURES_DIR "/reports/") + name;
    QFile file(path);
    if (qEnvironmentVariableIsSet("KELVARA_UPDATE_GOLDEN") && file.open(QIODevice::WriteOnly)) {
        file.write(actual);
        return actual;
    }
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

}  // namespace reporttest
