#include "core/BoundedLines.h"

namespace boundedlines {

namespace {

bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// Never leaves half of a surrogate pair at the cut.
qsizetype cutAt(QStringView line, qsizetype maxChars) {
    qsizetype cut = std::min(maxChars, line.size());
    if (cut > 0 && cut < line.size() && line[cut - 1].isHighSurrogate()) --cut;
    return cut;
}

}  // namespace

QString bounded(const QString& text, qsizetype maxChars) {
    maxChars = std::max<qsizetype>(maxChars, 1);
    // Most texts have no long line: they are handed back as they are.
    qsizetype run = 0;
    bool longLine = false;
    for (const QChar c : text) {
        run = isLineEnd(c) ? 0 : run + 1;
        if (run > maxChars) {
            longLine = true;
            break;
        }
    }
    if (!longLine) return text;

    QString out;
    const QStringView all(text);
    qsizetype start = 0;
    while (start <= all.size()) {
        qsizetype end = start;
        while (end < all.size() && !isLineEnd(all[end])) ++end;
        const QStringView line = all.mid(start, end - start);
        if (line.size() > maxChars) {
            const qsizetype cut = cutAt(line, maxChars);
            out += line.first(cut);
            out += QStringLiteral(" \u2026 (%1 more characters)").arg(line.size() - cut);
        } else {
            out += line;
        }
        if (end == all.size()) break;
        out += all[end];  // the line end as it was
        start = end + 1;
    }
    return out;
}

QString excerpt(const QString& text, qsizetype maxChars) {
    maxChars = std::max<qsizetype>(maxChars, 1);
    const QStringView view(text);
    const qsizetype cut = cutAt(view, maxChars);
    QString out = view.first(cut).toString();
    for (QChar& c : out) {
        if (isLineEnd(c) || c == u'\t')
            c = u' ';
        else if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;  // a NUL or another control byte of a damaged file
    }
    if (cut < text.size()) out += QChar(0x2026);
    return out;
}

}  // namespace boundedlines
