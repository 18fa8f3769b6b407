/*
 * Includes one list of texts twice under two meanings of TR_TEXT, first to define an accessor per
 * text, then to fill a constant table, so a row added to the list reaches both.
 */
#include "core/TR.h"

#include "platform/text/LocalizedStrings.h"

namespace TR {

#define TR_TEXT(name, english)                                                                    \
    QString name(const QString& language) {                                                       \
        return platform::localizedString(QStringLiteral("TR." #name), QString::fromUtf8(english), \
                                         language);                                               \
    }
#include "texts/TR.def"
#undef TR_TEXT

namespace {
#define TR_TEXT(name, english) Row{"TR." #name, english},
constexpr Row table[] = {
#include "texts/TR.def"
};
#undef TR_TEXT
}  // namespace

std::span<const Row> rows() { return table; }

QString fill(QString text, std::initializer_list<QString> values) {
    for (const QString& value : values) {
        // The search starts again at the front for each value: "%@ of %@" with 3 and 10 becomes "3
        // of %@", then "3 of 10".
        const qsizetype at = text.indexOf(QStringLiteral("%@"));
        if (at < 0) break;
        text.replace(at, 2, value);
    }
    return text;
}

}  // namespace TR
