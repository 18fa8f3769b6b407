// The in-place encoder of the library file's texts writes exactly what the plain form
// (line breaks replaced, then Qt's UTF-8 encoder) writes, for every kind of unit at every
// place of the blocks the ASCII runs are copied in: line breaks, U+007F / U+0080, U+07FF /
// U+0800, U+FFFF, pairs and lone surrogates, empty texts.
#include <gtest/gtest.h>

#include <QString>
#include <random>

#include "library/LineWriter.h"
#include "library/OneLineText.h"

namespace {

using libraryfile::appendOneLine;
using libraryfile::oneLineUtf8;

QByteArray inPlace(QStringView text, QByteArrayView lineBreak) {
    QByteArray out("prefix|");
    {
        libraryfile::LineWriter writer(out);
        appendOneLine(writer, text, lineBreak);
        writer.put('|');
    }
    return out;
}

void expectSame(const QString& text, QByteArrayView lineBreak) {
    EXPECT_EQ(inPlace(text, lineBreak), "prefix|" + oneLineUtf8(text, lineBreak) + '|')
        << "text of " << text.size() << " units: " << text.toStdU16String().size();
}

const QByteArray kPilcrow = QStringLiteral("\u00B6").toUtf8();

TEST(OneLineText, TableOfTextsIsWrittenAsThePlainForm) {
    const QString cases[] = {
        QString(),
        QStringLiteral("Plain title"),
        QStringLiteral("exactly sixteen!"),
        QStringLiteral("a longer title of forty-odd ASCII characters"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("cr\rlf\r\n"),
        QStringLiteral("\r\n\n\r"),
        QStringLiteral("\r\r\n"),
        QStringLiteral("0123456789abcde\r\nfghij"),  // a CR LF across a block's end
        QStringLiteral("0123456\r\n"),
        QStringLiteral("caf\u00E9"),
        QString(QChar(0x7F)) + QChar(0x80) + QChar(0x7FF) + QChar(0x800) + QChar(0xFFFF),
        QStringLiteral("\u6771\u4EAC and more ASCII after it"),
        QStringLiteral("\U0001F3B5 note"),
        QStringLiteral("0123456789abcdef\U0001F3B5"),
        QString(QChar(0xD800)) + QStringLiteral(" lone high"),
        QStringLiteral("lone low at the end ") + QChar(0xDC00),
        QString(QChar(0xDFFF)) + QChar(0xD800),  // a pair in the wrong order
        QString(QChar(0)) + QStringLiteral("nul inside") + QChar(0),
        QStringLiteral("\u00B6 already a pilcrow\t\x1F"),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        expectSame(text, " ");
        expectSame(text, kPilcrow);
    }
}

// Texts of every length up to past two blocks, with one special unit at each place among
// ASCII ones, and random mixtures.
TEST(OneLineText, EveryPlaceInTheBlocksAndRandomTextsMatchThePlainForm) {
    const char16_t specials[] = {u'\n', u'\r',  0x7F,   0x80,   0xFF,   0x100,  0x7FF,
                                 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xE000, 0xFFFF};
    for (int length = 0; length <= 40; ++length) {
        QString base;
        for (int k = 0; k < length; ++k) base += QChar(u'a' + k % 26);
        expectSame(base, " ");
        for (int at = 0; at < length; ++at) {
            for (const char16_t special : specials) {
                QString text = base;
                text[at] = QChar(special);
                expectSame(text, kPilcrow);
            }
        }
    }
    std::mt19937 random(36);
    const char16_t pool[] = {u'a', u'Z',  u' ',   u'\n',  u'\r',  0x7F,
                             0x80, 0x3A9, 0x6771, 0xD83C, 0xDFB5, 0xFFFF};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pool)) - 1);
    std::uniform_int_distribution<int> plain(0, 9);
    for (int k = 0; k < 2000; ++k) {
        QString text;
        const int length = static_cast<int>(random() % 70);
        for (int i = 0; i < length; ++i)
            text += QChar(plain(random) < 7 ? char16_t(u'a' + i % 26) : pool[pick(random)]);
        expectSame(text, k % 2 ? QByteArrayView(" ") : QByteArrayView(kPilcrow));
    }
}

}  // namespace
