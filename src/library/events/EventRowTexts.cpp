#include "library/events/EventRowTexts.h"

#include <QRegularExpression>

#include "library/events/EventFlags.h"

namespace events::rowtext {

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// In the week order the texts use, Sunday first, with each day's Qt number (1 = Monday).
struct DayName {
    int day;
    const char* name;
};
constexpr DayName kDayNames[] = {{7, "Sun"}, {1, "Mon"}, {2, "Tue"}, {3, "Wed"},
                                 {4, "Thu"}, {5, "Fri"}, {6, "Sat"}};

}  // namespace

QString pastTheHour(int minutes, int seconds) {
    QString cell = QLatin1Char(':') + twoDigits(minutes);
    if (seconds != 0) cell += QLatin1Char(':') + twoDigits(seconds);
    return cell + QStringLiteral(" Past the hour");
}

QString everyMinutes(const QString& n) { return QStringLiteral("Every ") + n + " min."; }
QString everySegues(const QString& n) { return QStringLiteral("Every ") + n + " segues"; }

QString categoryTrigger(bool before, const QString& category) {
    return (before ? QStringLiteral("Before Category: ") : QStringLiteral("After Category: ")) +
           category;
}

QString portTrigger(const QString& code) { return QStringLiteral("Port Trigger: ") + code; }

// The stored forms, the same on every desktop: the events file keeps them, and a date in one
// desktop's short form would not read on another.
QString timeText(const QTime& time) {
    return time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

QString timeOnWeekdays(const QTime& time, int weekdayBits) {
    QStringList days;
    for (const DayName& d : kDayNames)
        if (weekdayBits & (1 << d.day)) days << QLatin1String(d.name);
    if (days.isEmpty()) return timeText(time);
    return timeText(time) + QStringLiteral(", ") + days.join(QLatin1Char('/'));
}

QString timeOnDate(const QTime& time, const QDate& date) {
    return timeText(time) + QStringLiteral(", ") + date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeEveryYear(const QTime& time, int month, int day) {
    return timeText(time) + QStringLiteral(", ") + twoDigits(month) + QLatin1Char('-') +
           twoDigits(day);
}

QString insertTrack(const QString& title, const QString& artistFull) {
    return QStringLiteral("Insert Track: ") + title + QLatin1Char(' ') + artistFull;
}

QString insertUrl(const QString& url) { return QStringLiteral("Insert URL: ") + url; }

QString withPredownload(const QString& action, int minutes) {
    return action + QStringLiteral(" [") + QString::number(minutes) + QLatin1Char(']');
}

QString insertCategory(const QString& category) {
    return QStringLiteral("Insert Category: ") + category;
}

QString adjustVolume(const QString& level) { return QStringLiteral("Adjust Volume: ") + level; }

QString importFiles(const QString& category, const QString& source) {
    if (category.isEmpty()) return QStringLiteral("Import ") + source;
    return QStringLiteral("Import to Category \u201C") + category + QStringLiteral("\u201D from ") +
           source;
}

QString importFolderSource(const QString& folderPath) {
    return QStringLiteral("Path: ") + folderPath;
}

QString importMediaSource(bool scan) {
    return scan ? QStringLiteral("Music Scan") : QStringLiteral("Music Library");
}

QString micPlayThru(const QString& mic, bool startPlaylist) {
    return QStringLiteral("Mic Play-Thru: ") + mic +
           (startPlaylist ? QStringLiteral(" and Start Playlist")
                          : QStringLiteral(" and Stop Playlist"));
}

QString netLogging(bool on) {
    return QStringLiteral("Net Logging: ") +
           (on ? QStringLiteral("URL On") : QStringLiteral("URL Off"));
}

QString rules(bool on) { return QStringLiteral("Rules ") + (on ? "On" : "Off"); }

QString switchEvents(const QString& name) { return QStringLiteral("Switch Events: ") + name; }

QString optionsCellFor(bool interrupt, bool prioritize, bool block, bool resume) {
    // The last that holds decides, as the option rules leave only six combinations.
    EventFlag flag = EventFlag::None;
    if (interrupt) flag = EventFlag::Interrupt;
    if (prioritize) flag = EventFlag::Priority;
    if (block) flag = EventFlag::Block;
    if (block && interrupt) flag = EventFlag::InterruptBlock;
    if (resume) flag = EventFlag::Resume;
    return optionsCell(flag);
}

QString insertUrlAddress(const QString& action) {
    if (!action.startsWith(QLatin1String("Insert URL"), Qt::CaseInsensitive)) return {};
    const qsizetype colon = action.indexOf(QStringLiteral(": "));
    if (colon < 0) return {};
    QString url = action.mid(colon + 2);
    const qsizetype suffix = url.indexOf(QStringLiteral(" ["));
    if (suffix >= 0) url.truncate(suffix);
    return url;
}

std::optional<int> predownloadMinutes(const QString& action) {
    if (!action.startsWith(QLatin1String("Insert URL"), Qt::CaseInsensitive)) return std::nullopt;
    const qsizetype at = action.indexOf(QStringLiteral(" ["));
    if (at < 0) return std::nullopt;
    return static_cast<int>(leadingNumber(action.mid(at + 2)));
}

std::optional<double> adjustVolumeLevel(const QString& action) {
    if (!action.startsWith(QLatin1String("Adjust Volume"), Qt::CaseInsensitive))
        return std::nullopt;
    bool found = false;
    const double level = leadingNumber(action.mid(15), &found);
    if (!found || level < 0 || level > 100) return std::nullopt;
    return level;
}

QString importCategory(const QString& action) {
    const QString open = QStringLiteral("to category \u201C");
    const qsizetype at = action.indexOf(open, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype start = at + open.size();
    const qsizetype end = action.indexOf(QChar(0x201D), start);
    return end < 0 ? action.mid(start) : action.mid(start, end - start);
}

bool knownAction(const QString& action) {
    const auto begins = [&](const char* verb) {
        return action.startsWith(QLatin1String(verb), Qt::CaseInsensitive);
    };
    if (action.contains(QLatin1String(" Playlist: "), Qt::CaseInsensitive) &&
        (begins("Open ") || begins("Insert ") || begins("Start Ambient ") || begins("Load ")))
        return true;
    for (const char* verb : {"Load Events List", "Switch Events", "Insert Track", "Insert Media",
                             "Insert URL", "Insert Break", "Insert Category", "Adjust Volume",
                             "Mic Play-Thru", "Net Logging", "Rules", "Import", "Backtime"})
        if (begins(verb)) return true;
    return false;
}

bool breaksRowLine(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QLatin1Char('\t'));
}

QString maskCredentials(const QString& text) {
    static const QRegularExpression userInfo(QStringLiteral("(://[^/:@\\s]*):[^/@\\s]*@"));
    QString masked = text;
    return masked.replace(userInfo, QStringLiteral("\\1:***@"));
}

double leadingNumber(const QString& text, bool* found) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (found) *found = m.hasMatch();
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

}  // namespace events::rowtext
