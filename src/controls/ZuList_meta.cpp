// The rows' meta texts: lines of key TAB value CR, keys compared without case. Reading
// takes the first line of a key; writing normalises the whole text (one line per key, the
// last value of a key kept, lines without a key dropped, a value cut at a second TAB).
#include <QMap>
#include <QStringList>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"

namespace {

// The value part of a line: up to a second TAB, which values cannot hold.
QStringView valueOf(QStringView line, qsizetype tab) {
    if (tab < 0) return {};
    QStringView value = line.mid(tab + 1);
    const auto end = value.indexOf(u'\t');
    return end < 0 ? value : value.left(end);
}

}  // namespace

QString ZuListModel::metaValue(const QString& meta, const QString& key) {
    for (QStringView line : QStringView(meta).split(u'\r')) {
        // A line without a TAB is a key with an empty value.
        const auto tab = line.indexOf(u'\t');
        if ((tab < 0 ? line : line.left(tab)).compare(key, Qt::CaseInsensitive) != 0) continue;
        return valueOf(line, tab).toString();
    }
    return {};
}

QString ZuListModel::metaWith(const QString& meta, const QString& key, const QString& value) {
    if (key.isEmpty()) return meta;
    // Keys without case: the first spelling met names the line.
    QStringList order;
    QMap<QString, QString> values;
    QMap<QString, QString> spelling;
    auto put = [&](const QString& k, const QString& v) {
        const QString folded = k.toLower();
        if (!values.contains(folded)) {
            order << folded;
            spelling[folded] = k;
        }
        values[folded] = v;
    };
    for (QStringView line : QStringView(meta).split(u'\r', Qt::SkipEmptyParts)) {
        const auto tab = line.indexOf(u'\t');
        const QString k = (tab < 0 ? line : line.left(tab)).toString();
        if (k.isEmpty()) continue;
        put(k, valueOf(line, tab).toString());
    }
    put(key, value);
    QString text;
    for (const QString& folded : order) {
        text += spelling[folded] + u'\t' + values[folded] + u'\r';
    }
    return text;
}

QString ZuListModel::rowMeta(int row, const QString& key) const {
    return catchAll(
        "ZuList.rowMeta",
        [&]() -> QString {
            if (row < 0 || row >= static_cast<int>(rowMetaRaw.size())) return {};
            return metaValue(rowMetaRaw[static_cast<size_t>(row)], key);
        },
        QString());
}

void ZuListModel::setRowMeta(int row, const QString& key, const QString& value) {
    catchAll("ZuList.rowMeta", [&] {
        if (key.isEmpty() || row < 0 || row >= static_cast<int>(rowMetaRaw.size())) return;
        QString& meta = rowMetaRaw[static_cast<size_t>(row)];
        meta = metaWith(meta, key, value);
    });
}

int ZuListModel::firstRowWithoutMetaKey(const QString& key) const {
    for (int row = cueOffset + 1; row <= listCount; ++row) {
        if (rowMeta(row, key).isEmpty()) return row - cueOffset;
    }
    return listCount - cueOffset + 1;
}
