/*
 * Keeps the shared file types in one table and answers questions about them: dialog filters, file
 * name matches and the kind of an opened document. _Initialize fills the table and the accessors
 * read it by Index, so they give null until it has run. Filters and name matching both build on
 * extensionList, which keeps what a dialog shows in step with what a drop accepts. documentKind
 * tests fixed extensions and Mac types instead and needs the table just for the type names.
 */
#include "core/FileTypes.h"

#include <array>
#include <mutex>

namespace {

// "*.png *.jpg" for the extensions of the given types; "*" as soon as one takes any file.
QString patterns(std::initializer_list<const FileType*> types) {
    QStringList out;
    for (const FileType* type : types) {
        if (!type) continue;
        for (const QString& ext : type->extensionList()) {
            // One catch-all makes the patterns gathered so far pointless, so they are dropped.
            if (ext == QLatin1String("*")) return QStringLiteral("*");
            const QString pattern = QStringLiteral("*.") + ext;
            if (!out.contains(pattern)) out << pattern;
        }
    }
    return out.join(QLatin1Char(' '));
}

// The array size must cover every Index value, since `get` indexes it without a range check.
struct Registry {
    std::once_flag once;
    std::array<FileTypePtr, 9> types;
};

// Built on the first call, so it does not depend on the order in which static objects of other
// files are set up.
Registry& registry() {
    static Registry r;
    return r;
}

enum Index {
    kSpecialAny,
    kEventsList,
    kMIDIPreset,
    kImagePng,
    kImageJpeg,
    kImageGif,
    kTextPlain,
    kTextLog,
    kTextTabSeparatedValues
};

// The object can be changed only here: the returned pointer is to a const FileType, so all holders
// share it read-only.
FileTypePtr make(const char* name, const char* extensions, const char* macType,
                 const char* macCreator, bool imported, const char* conformsTo, const QString& uti,
                 const char* linuxMimeType) {
    auto t = std::make_shared<FileType>();
    t->Name = QString::fromUtf8(name);
    t->Extensions = QString::fromUtf8(extensions);
    t->MacType = QString::fromUtf8(macType);
    t->MacCreator = QString::fromUtf8(macCreator);
    t->Imported = imported;
    t->ConformsTo = QString::fromUtf8(conformsTo);
    t->UTI = uti;
    t->linuxMimeType = QString::fromUtf8(linuxMimeType);
    return t;
}

// Reads without a lock, so _Initialize must have finished before another thread asks for a type.
FileTypePtr get(Index i) { return registry().types[i]; }

}  // namespace

QStringList FileType::extensionList() const {
    QStringList out;
    for (const QString& ext : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString e = ext.trimmed();
        // Just one leading dot goes: ".*" becomes "*", the mark for any file that patterns and
        // matchesFileName look for.
        if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
        if (!e.isEmpty()) out << e.toLower();
    }
    return out;
}

QString FileType::nameFilter() const {
    return Name + QStringLiteral(" (") + patterns({this}) + QLatin1Char(')');
}

bool FileType::matchesFileName(const QString& fileName) const {
    // Only the part after the last dot counts: "Photo.JPG" gives "jpg" and "a.tar.gz" gives "gz".
    // A name without a dot, or ending in one, has an empty extension and matches just "*".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    for (const QString& e : extensionList()) {
        if (e == QLatin1String("*") || (!ext.isEmpty() && e == ext)) return true;
    }
    return false;
}

namespace FileTypes {

void _Initialize() {
    Registry& r = registry();
    // Concurrent callers wait here until the table is filled. If filling throws, the flag stays
    // unset and the next call tries again.
    std::call_once(r.once, [&r] {
        const QString prefix = QString::fromLatin1(kTypeIdentifierPrefix);
        r.types[kSpecialAny] = make("special/any", ".*", "????", "????", true, "public.data",
                                    QStringLiteral("public.content"), "application/octet-stream");
        r.types[kEventsList] =
            make("Kelvara Events List", ".evn", "eVNT", "KELV", false, "public.text, public.data",
                 prefix + QStringLiteral(".kelvara.evn"), "application/x-kelvara-events");
        r.types[kMIDIPreset] =
            make("Kelvara MIDI Preset", ".rizu", "mPRE", "KELV", false, "public.xml, public.data",
                 prefix + QStringLiteral(".kelvara.rizu"), "application/x-kelvara-midi-preset");
        r.types[kImagePng] = make("image/png", ".png", "PNGf", "ogle", true, "public.data",
                                  QStringLiteral("public.png"), "image/png");
        r.types[kImageJpeg] = make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", true,
                                   "public.data", QStringLiteral("public.jpeg"), "image/jpeg");
        r.types[kImageGif] = make("image/gif", ".gif", "GIFf", "prvw", true, "public.data",
                                  QStringLiteral("com.compuserve.gif"), "image/gif");
        r.types[kTextPlain] = make("text/plain", ".asc;.ascii;.text;.txt", "TEXT", "????", true,
                                   "public.data", QStringLiteral("public.text"), "text/plain");
        // Shares ".txt" with TextPlain and ".tsv" with TextTabSeparatedValues, so one file name
        // can match several types.
        r.types[kTextLog] = make("TextLog", ".log;.tsv;.txt", "TEXT", "????", true, "public.data",
                                 QStringLiteral("public.text"), "text/x-log");
        r.types[kTextTabSeparatedValues] =
            make("text/tab-separated-values", ".tsv", "TEXT", "", true, "public.data",
                 QStringLiteral("public.tab-separated-values-text"), "text/tab-separated-values");
    });
}

FileTypePtr SpecialAny() { return get(kSpecialAny); }
FileTypePtr EventsList() { return get(kEventsList); }
FileTypePtr MIDIPreset() { return get(kMIDIPreset); }
FileTypePtr ImagePng() { return get(kImagePng); }
FileTypePtr ImageJpeg() { return get(kImageJpeg); }
FileTypePtr ImageGif() { return get(kImageGif); }
FileTypePtr TextPlain() { return get(kTextPlain); }
FileTypePtr TextLog() { return get(kTextLog); }
FileTypePtr TextTabSeparatedValues() { return get(kTextTabSeparatedValues); }

QString nameFilter(std::initializer_list<FileTypePtr> types, const QString& name) {
    QStringList names;
    QStringList all;
    bool any = false;
    for (const FileTypePtr& t : types) {
        if (!t) continue;
        names << t->Name;
        // Asked type by type, so duplicates across types are removed below: TextPlain with TextLog
        // lists "*.txt" once.
        const QString p = patterns({t.get()});
        if (p == QLatin1String("*")) any = true;
        for (const QString& one : p.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!all.contains(one)) all << one;
        }
    }
    const QString label = name.isEmpty() ? names.join(QStringLiteral(", ")) : name;
    // "Images" with ImagePng and ImageJpeg gives "Images (*.png *.jfif *.jpe *.jpeg *.jpg)"; with
    // SpecialAny added it becomes "Images (*)".
    return label + QStringLiteral(" (") + (any ? QStringLiteral("*") : all.join(QLatin1Char(' '))) +
           QLatin1Char(')');
}

bool matchesAny(std::initializer_list<FileTypePtr> types, const QString& fileName) {
    for (const FileTypePtr& t : types) {
        if (t && t->matchesFileName(fileName)) return true;
    }
    return false;
}

DocumentKind documentKind(const QString& extension, const QString& macType,
                          const QString& typeName) {
    QString ext = extension;
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    // One matching test is enough. The extension is compared without regard to case, the Mac type
    // and type name exactly. Before _Initialize `type` is null and the first two tests still work.
    const auto is = [&](const char* wantedExt, const char* wantedType, const FileTypePtr& type) {
        return ext.compare(QLatin1String(wantedExt), Qt::CaseInsensitive) == 0 ||
               macType == QLatin1String(wantedType) ||
               (type && !typeName.isEmpty() && typeName == type->Name);
    };
    // The order decides when the hints disagree: extension "evn" with Mac type "mPRE" is a MIDI
    // preset.
    if (is("rizu", "mPRE", MIDIPreset())) return DocumentKind::MIDIPreset;
    if (is("evn", "eVNT", EventsList())) return DocumentKind::EventsList;
    return DocumentKind::Other;
}

}  // namespace FileTypes
