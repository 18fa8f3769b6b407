#include "library/tags/WAVSidecar.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "library/tags/TagFields.h"

namespace ReadTagsMod {
namespace {

// The elements looked for, at any depth; element names compare without regard to case.
const QStringList& elementNames() {
    static const QStringList names =
        QStringLiteral(
            "Title,Artist,Album_Name,Marketing_Label,Catalog_Number,ISRC,"
            "P_Line_Copyright_Owner,Album_Year,Copyright_Date,Composers,Intro_Time")
            .split(QLatin1Char(','));
    return names;
}

QString canonicalName(QStringView name) {
    for (const QString& known : elementNames())
        if (name.compare(known, Qt::CaseInsensitive) == 0) return known;
    return {};
}

// The raw text of the first occurrence of the element: what follows its first start tag,
// up to the next start tag of the same name or the end, and of that what stands before the
// first end tag. Tags match without regard to letter case; nothing is decoded.
QByteArray searchedValue(const QByteArray& xml, const QByteArray& folded, const QString& name) {
    const QByteArray start = '<' + name.toLatin1().toLower() + '>';
    const QByteArray end = "</" + name.toLatin1().toLower() + '>';
    const qsizetype at = folded.indexOf(start);
    if (at < 0) return {};
    const qsizetype from = at + start.size();
    const qsizetype next = folded.indexOf(start, from);
    const qsizetype until = next < 0 ? folded.size() : next;
    const qsizetype close = folded.indexOf(end, from);
    return xml.mid(from, (close >= 0 && close < until ? close : until) - from);
}

// The text of the first occurrence of each element, entities and character
// references decoded, CDATA included, child elements' text included. In a document that
// turns out malformed (a bare "&", text in another encoding, no single root), what was read
// before the fault is kept and the other elements are searched for in the raw text.
QHash<QString, QByteArray> foundValues(QByteArrayView xml) {
    QHash<QString, QByteArray> found;
    QSet<QString> seen;
    QXmlStreamReader reader(xml.toByteArray());
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = canonicalName(reader.name());
        if (name.isEmpty() || seen.contains(name)) continue;
        seen.insert(name);
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (reader.hasError()) break;
        if (!text.isEmpty()) found.insert(name, text.toUtf8());
    }
    if (!reader.hasError()) return found;
    const QByteArray raw = xml.toByteArray();
    const QByteArray folded = raw.toLower();
    for (const QString& name : elementNames()) {
        if (found.contains(name)) continue;
        if (const QByteArray value = searchedValue(raw, folded, name); !value.isEmpty())
            found.insert(name, value);
    }
    return found;
}

}  // namespace

QString sidecarPath(const QString& wavPath) {
    const QFileInfo info(wavPath);
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0) return wavPath + ".xml";
    return wavPath.left(wavPath.size() - suffix.size()) + QStringLiteral("xml");
}

void WAVApplySidecar(QByteArrayView xml, TagFields& out) {
    const QHash<QString, QByteArray> v = foundValues(xml);
    const auto fillEmpty = [&](QByteArray& field, const char* element) {
        if (field.isEmpty()) field = v.value(QString::fromLatin1(element));
    };
    fillEmpty(out.titleTag, "Title");
    fillEmpty(out.artistTag, "Artist");
    fillEmpty(out.albumTag, "Album_Name");
    fillEmpty(out.yearTag, "Album_Year");
    if (out.yearTag == "0") out.yearTag.clear();
    fillEmpty(out.composerTag, "Composers");
    fillEmpty(out.recordIdTag, "ISRC");
    fillEmpty(out.introTag, "Intro_Time");
    if (out.introTag == "0") out.introTag.clear();
    if (!out.introTag.isEmpty() && !out.introTag.startsWith(':')) out.introTag.prepend(':');

    QByteArray publisher = v.value(QStringLiteral("Marketing_Label"));
    if (const QByteArray owner = v.value(QStringLiteral("P_Line_Copyright_Owner"));
        !owner.isEmpty())
        publisher = publisher.isEmpty() ? owner : publisher + "/" + owner;
    if (!publisher.isEmpty()) {
        if (const QByteArray date = v.value(QStringLiteral("Copyright_Date")); !date.isEmpty())
            publisher = date + " " + publisher;
        if (const QByteArray number = v.value(QStringLiteral("Catalog_Number")); !number.isEmpty())
            publisher += " (" + number + ")";
    }
    if (out.publisherTag.isEmpty()) out.publisherTag = publisher;
}

bool WAVOpenXMLFile(const QString& wavPath, TagFields& out) {
    if (wavPath.isEmpty()) return false;
    const QString path = sidecarPath(wavPath);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return false;
    if (info.size() > kSidecarMaxBytes) return false;  // not a side-car of ours
    return catchAll(
        "ReadTagsMod.WAVOpenXMLFile",
        [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw IOException(file.errorString() + ": " + path);
            const QByteArray xml = file.read(kSidecarMaxBytes + 1);
            if (file.error() != QFileDevice::NoError)
                throw IOException(file.errorString() + ": " + path);
            if (xml.size() > kSidecarMaxBytes) return false;
            WAVApplySidecar(xml, out);
            return true;
        },
        false);
}

}  // namespace ReadTagsMod
