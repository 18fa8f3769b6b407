/*
 * Looks texts up in per-language tables that are read from disk at first need and then kept, as is
 * the finding that a language has none. localizedString() walks the candidate languages until one
 * has a table, and that table alone decides the answer. The lock is taken there and in
 * resetLocalizedStrings(); tables() and tableFor() take none and rely on the caller holding it.
 */
#include "platform/text/LocalizedStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <optional>

namespace platform {
namespace {

using Table = QHash<QString, QString>;

QMutex& tablesLock() {
    static QMutex lock;
    return lock;
}

// Language -> its table, or no value when no table ships for it. Read once per language.
QHash<QString, std::optional<Table>>& tables() {
    static QHash<QString, std::optional<Table>> read;
    return read;
}

QString textsFolder() {
    const QString fromEnvironment = qEnvironmentVariable("KELVARA_TEXTS_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    // applicationDirPath() needs the application object, so without one only the environment
    // variable can name a folder.
    if (!QCoreApplication::instance()) return {};
    const QDir program(QCoreApplication::applicationDirPath());
    const QString shared = program.filePath(QStringLiteral("../share/kelvara/texts"));
    if (QDir(shared).exists()) return shared;
    return program.filePath(QStringLiteral("texts"));
}

QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash that ends the text has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out.append(c);
            continue;
        }
        // The pair is consumed together, so an escaped backslash followed by "n" gives a backslash
        // and an "n", not a line feed.
        const QChar next = text[++i];
        if (next == QLatin1Char('n'))
            out.append(QLatin1Char('\n'));
        else if (next == QLatin1Char('r'))
            out.append(QLatin1Char('\r'));
        else if (next == QLatin1Char('t'))
            out.append(QLatin1Char('\t'));
        else if (next == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        else
            out.append(c).append(next);  // an unknown escape stays as written
    }
    return out;
}

std::optional<Table> readTable(const QString& language) {
    const QString folder = textsFolder();
    if (folder.isEmpty()) return std::nullopt;
    QFile file(QDir(folder).filePath(language + QStringLiteral(".tsv")));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    Table table;
    const QString content = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Drops lines without a tab (-1), blank ones among them, and lines with an empty key (0).
        // Only the first tab separates, so later ones belong to the text; when a key occurs twice,
        // the later line wins.
        if (tab <= 0) continue;
        table.insert(line.left(tab).toString(), unescape(line.mid(tab + 1)));
    }
    return table;
}

const std::optional<Table>& tableFor(const QString& language) {
    auto& read = tables();
    auto it = read.find(language);
    // The returned reference points into the hash, so it is good only until the next insert or
    // clear; callers finish with it under the lock.
    if (it == read.end()) it = read.insert(language, readTable(language));
    return *it;
}

}  // namespace

QStringList preferredLanguages() {
    QStringList languages;
    for (const QString& ui : QLocale::system().uiLanguages()) {
        QString name = ui;
        name.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (!languages.contains(name)) languages.append(name);
        const QString base = name.section(QLatin1Char('-'), 0, 0);
        // The base follows its first regional form: "de-DE", "de-AT" become "de-DE", "de",
        // "de-AT".
        if (!languages.contains(base)) languages.append(base);
    }
    return languages;
}

QString localizedString(const QString& key, const QString& defaultText, const QString& language) {
    // A language given by the caller is tried exactly as written: "pt-BR" does not fall back to
    // "pt".
    const QStringList languages = language.isEmpty() ? preferredLanguages() : QStringList{language};
    QMutexLocker locker(&tablesLock());
    for (const QString& candidate : languages) {
        const std::optional<Table>& table = tableFor(candidate);
        if (!table) continue;
        const auto found = table->constFind(key);
        // The text is copied out before the lock is released, so a reset on another thread cannot
        // take it away.
        if (found != table->constEnd()) return *found;
        // The operator's language ships but lacks this key: its default, not another language.
        return defaultText;
    }
    return defaultText;
}

void resetLocalizedStrings() {
    QMutexLocker locker(&tablesLock());
    tables().clear();
}

}  // namespace platform
