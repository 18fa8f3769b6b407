// The save's bytes, pinned: a generated library whose records use every line form (every
// column, the defaults and omissions, line breaks of each kind in plain text and in notes,
// texts beyond ASCII and beyond the Basic Multilingual Plane, numbers that read as 0, the
// bitrate, fade, mix memories, colours, chapters and hot keys) is saved, and the file,
// without its machine identity line, must hash as the file this formatter has always
// written for it. Any change to how the lines are put together shows here.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/UiServicesDouble.h"

namespace {

QString textFor(int record, int column) {
    static const QStringList pieces = {QStringLiteral("Blue"),
                                       QStringLiteral("caf\u00E9"),
                                       QStringLiteral("\u6771\u4EAC"),
                                       QStringLiteral("line\nbreak"),
                                       QStringLiteral("cr\rlf\r\n"),
                                       QStringLiteral("\U0001F3B5 note"),
                                       QStringLiteral("0.0"),
                                       QStringLiteral(" 00"),
                                       QStringLiteral("-0.000x"),
                                       QStringLiteral("12.5"),
                                       QStringLiteral(" "),
                                       QString(),
                                       QStringLiteral("\r\n\n\r"),
                                       QStringLiteral("a/b|c"),
                                       QStringLiteral("\u00B6"),
                                       QStringLiteral("00000000000000000000000000000001")};
    const int k = (record * 7 + column * 3) % static_cast<int>(pieces.size());
    QString text = pieces[k];
    if ((record + column) % 4 == 0) text += QString::number(record * 31 + column);
    return text;
}

void fill(FileTestDb& db, int records) {
    for (int k = 0; k < records; ++k) {
        const auto r = db.newRecord();
        auto& rc = db.rec(r);
        for (int c = 1; c <= 32; ++c) {
            if ((k + c) % 5 != 0) rc.song[static_cast<size_t>(c)] = textFor(k, c);
        }
        rc.song[1] = QStringLiteral("Title %1 ").arg(k, 5, 10, QChar(u'0')) + rc.song[1];
        rc.bitrate = k % 3 ? 128 + k : 0;
        rc.songfade = k % 4 ? 0 : 1500 + k;
        if (k % 6 == 0) rc.songmixmem = {k, 0, -k, 0, 7};
        rc.trackColorOverride = k % 9 == 0;
        rc.trackColor = k % 5 ? 0 : static_cast<zuDb::Color>(0x102030 * (k % 7 + 1));
        if (k % 8 == 0) {
            rc.songChapters = QStringLiteral("00:00:10.00|Intro\n00:01:00.00|Verse %1").arg(k);
            rc.songChapterCycle = k % 16 == 0;
            rc.songChapterCue = k;
        } else if (k % 8 == 1) {
            rc.songChapters = QStringLiteral("00:00:00.00");
        }
        db.UniqueID(r, 0, QStringLiteral("3912345678-%1").arg(r, 0, 16));
        db.filepath(r, 0, QStringLiteral("HD:Music:%1:\u00C9t\u00E9 %2.mp3").arg(k % 13).arg(k));
        db.fileID(r, 0, 1000000u + static_cast<unsigned>(k));
    }
}

QByteArray withoutIdentity(QByteArray bytes) {
    const qsizetype at = bytes.indexOf("\nid] ");
    if (at >= 0) bytes.remove(at + 1, bytes.indexOf('\n', at + 1) - at);
    return bytes;
}

TEST(DatabaseSaveBytesTest, GeneratedLibraryIsWrittenAsEver) {
    struct Case {
        bool emptyFields;
        const char* sha256;
    };
    for (const Case& c :
         {Case{false, "3a5bd7d63ba65a6f3456fbf1a6ef60fe19fb0f08b3dcb15f72fb6488224fd002"},
          Case{true, "21fd2e81826e240a609ccfa03a27100240b6e14986508bef1f7e59a6fa983b8b"}}) {
        SCOPED_TRACE(c.emptyFields);
        DataFolder folder;
        UiServicesDouble ui;
        HotkeysDouble hotkeys;
        hotkeys.keys = {{QStringLiteral("F1"), 3}, {QStringLiteral("F\u00E92"), 40}};
        FileTestDb db;
        db.saveLibraryWithEmptyFields(c.emptyFields);
        fill(db, 9000);
        db.saveDatabase();
        const QByteArray bytes = withoutIdentity(folder.read(QStringLiteral("Kelvara Database")));
        ASSERT_EQ(bytes.count("99* ----"), 9000);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
                  c.sha256);
    }
}

}  // namespace
