/*
 * Builds display strings for list rows from library answers, a unique ID or font metrics, keeping
 * no state between calls.
 */
#include "controls/ZuListRowText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "controls/ZuList.h"
#include "core/TR.h"
#include "core/WallClock1904.h"
#include "core/encodedecode_time.h"

namespace zulistrow {

QString lengthText(ZuListLibrary& library, ZuListModel::Index record) {
    QString t;
    // A native segue shows neither length nor intro, but still gets its ending letter, as in
    // "Native/F".
    if (library.segueTime(record).compare(QLatin1String("native"), Qt::CaseInsensitive) == 0) {
        t = TR::TRNative();
    } else {
        t = encodedecode::convertTimeSecondsToDisplay(library.lengthSeconds(record), true, false,
                                                      false);
        if (t.startsWith(u'0')) t.remove(0, 1);
        const double intro = library.introTimeSecondsREL(record);
        const QString introText = library.introTime(record);
        // A negative number, an empty text or ":00" each means there is no intro mark to show.
        if (intro >= 0 && !introText.isEmpty() && introText != QLatin1String(":00")) {
            // Seconds are padded to two digits and never split into minutes: 4.6 gives ":05/" and
            // 75 gives ":75/".
            t = QStringLiteral(":%1/").arg(static_cast<int>(std::lround(intro)), 2, 10,
                                           QChar(u'0')) +
                t;
        }
    }
    const QString ending = library.endingType(record);
    if (!ending.isEmpty()) t += u'/' + ending.left(1);
    return t;
}

QString idDate(const QString& uniqueId) {
    return QLocale().toString(wallclock1904::madeAt(uniqueId).date(), QLocale::ShortFormat);
}

QString elided(const QFontMetricsF& metrics, const QString& text, double width) {
    if (width <= 0) return {};
    return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace zulistrow
