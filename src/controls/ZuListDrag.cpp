/*
 * Names, writes and reads the data of dragged rows; rowData, carries and record all go through
 * mimeType, so the writing and reading sides agree on the format.
 */
#include "controls/ZuListDrag.h"

#include <QMimeData>

namespace ZuListDrag {

namespace {
const QString kPath = QStringLiteral("path");
}

QString mimeType(const QString& rawType) {
    if (rawType == kPath) return QStringLiteral("text/uri-list");
    return QStringLiteral("application/x-kelvara-") + rawType;
}

std::unique_ptr<QMimeData> rowData(const QString& rawType, Index record) {
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeType(rawType), QByteArray::number(record));
    return data;
}

bool carries(const QMimeData& data, const QString& rawType) {
    // An empty type would otherwise be looked up under the bare prefix.
    return !rawType.isEmpty() && data.hasFormat(mimeType(rawType));
}

QString acceptedType(const QMimeData& data, const QStringList& accepted) {
    for (const QString& type : accepted) {
        if (carries(data, type)) return type;
    }
    return {};
}

std::optional<Index> record(const QMimeData& data, const QString& rawType, Index recordCount) {
    // A path drop holds URLs, not a number, so it never yields a record.
    if (rawType == kPath || !carries(data, rawType)) return std::nullopt;
    bool ok = false;
    const Index value = data.data(mimeType(rawType)).trimmed().toLongLong(&ok);
    // With 50 records, "1" and "50" pass, while "0", "51" and "x" give nothing.
    if (!ok || value < 1 || value > recordCount) return std::nullopt;
    return value;
}

QList<QString> localFiles(const QMimeData& data) {
    QList<QString> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) files << url.toLocalFile();
    }
    return files;
}

}  // namespace ZuListDrag
