/*
 * Rewrites text one character at a time into script escapes, and can wrap the result in single
 * quotes.
 */
#include "core/ScriptText.h"

namespace scripttext {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            // Doubled, so that a backslash followed by n in the text stays two characters instead
            // of becoming a line break.
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\'':
                out += QStringLiteral("\\'");
                break;
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            // The script still reads this as the same sign, but the HTML parser, which looks for
            // the closing script tag first, finds none.
            case '<':
                out += QStringLiteral("\\x3C");
                break;
            case '>':
                out += QStringLiteral("\\x3E");
                break;
            case 0x2028:
                out += QStringLiteral("\\u2028");
                break;
            case 0x2029:
                out += QStringLiteral("\\u2029");
                break;
            default:
                if (c.unicode() < 0x20)
                    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else
                    out += c;
        }
    }
    return out;
}

QString quoted(const QString& text) { return u'\'' + escaped(text) + u'\''; }

}  // namespace scripttext
