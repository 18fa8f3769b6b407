/*
 * Tells directive entries from other playlist entries and splits a directive's title into a kind
 * and an argument; cueOffsetRows then turns such an argument into a bounded row count.
 */
#include "library/playlistfile/PlaylistDirective.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

bool isDirectiveItem(const zuMetadataItem& item) {
    return item.title.startsWith(u':') && item.path.isEmpty() && item.uniqueID.isEmpty();
}

std::optional<PlaylistDirective> readDirective(const QString& title) {
    const QString text = title.section(u'\t', 0, 0);
    if (text.toUtf8().size() <= 1) return std::nullopt;
    const auto is = [&](const char* keyword) {
        return text.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
    };
    using Kind = PlaylistDirective::Kind;
    // Each offset used here is the keyword's length plus one, which skips the separator: ":cat
    // Jazz" gives "Jazz", and a bare ":cat" gives an empty argument. No keyword is a prefix of
    // another, so the order of the tests does not matter.
    if (is(":cat")) return PlaylistDirective{Kind::Category, text.mid(5)};
    if (is(":loop")) return PlaylistDirective{Kind::Loop, {}};
    if (is(":load")) return PlaylistDirective{Kind::Load, text.mid(6)};
    if (is(":cueoffset")) return PlaylistDirective{Kind::CueOffset, text.mid(11)};
    if (is(":filename")) return PlaylistDirective{Kind::FileName, text.mid(10)};
    if (is(":break")) return PlaylistDirective{Kind::Break, {}};
    if (is(":marker")) return PlaylistDirective{Kind::Marker, text.mid(8)};
    return PlaylistDirective{Kind::Other, {}};
}

int cueOffsetRows(const QString& argument) {
    // The number at the start of the text, read as a leading number: "3 rows" is 3.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto match = number.match(argument);
    if (!match.hasMatch()) return 0;
    const double value = std::trunc(match.captured(0).trimmed().toDouble());
    // Clamped as a double before the cast, because converting a value outside int's range is
    // undefined: "-2" gives 0, "2.9" gives 2.
    return static_cast<int>(std::clamp(value, 0.0, 1e9));
}
