#pragma once
// The nine file types of the program's open and save dialogs, drop targets and documents
// opened from the desktop. Created once at start-up (FileTypes::_Initialize, before the
// application object) and shared for the program's life. Mac type and creator codes are
// kept as data (files copied from a Mac carry them in their Finder information).
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

struct FileType {
    QString Name;          // display name of our own types, MIME-style name of most others
    QString Extensions;    // each with its leading dot, separated by ";"
    QString MacType;       // four characters; "????" matches any
    QString MacCreator;    // four characters; "????" matches any; empty when not set
    QString MIMEType;      // left empty: the type codes decide
    bool Imported = true;  // false for the types the program itself declares
    QString ConformsTo;    // identifiers, separated by ", "
    QString UTI;

    // The MIME type that stands for this type on Linux (shared-mime-info, desktop files).
    QString linuxMimeType;

    // The extensions without dots, lower case ("jpg", "jpeg", ...); "*" for any file.
    QStringList extensionList() const;
    // A Qt dialog name filter: "image/png (*.png)", "special/any (*)".
    QString nameFilter() const;
    // True when a file name ends in one of the extensions (any file for ".*").
    bool matchesFileName(const QString& fileName) const;
};

using FileTypePtr = std::shared_ptr<const FileType>;

namespace FileTypes {

// Creates the nine types in their fixed order; later calls keep the first ones.
void _Initialize();

// Each returns its one shared type (the same object every call); null before _Initialize.
FileTypePtr SpecialAny();
FileTypePtr EventsList();
FileTypePtr MIDIPreset();
FileTypePtr ImagePng();
FileTypePtr ImageJpeg();
FileTypePtr ImageGif();
FileTypePtr TextPlain();
FileTypePtr TextLog();
FileTypePtr TextTabSeparatedValues();

// The organisation's reverse-domain prefix of the program's own type identifiers.
inline constexpr char kTypeIdentifierPrefix[] = "com.kelvara";

// A dialog filter for the union of several types: "Images (*.png *.jpg ...)" style, named
// by `name` (empty: the types' names joined by ", "). Null entries are skipped.
QString nameFilter(std::initializer_list<FileTypePtr> types, const QString& name = {});
// True when a file name matches any of the types.
bool matchesAny(std::initializer_list<FileTypePtr> types, const QString& fileName);

// What a document opened from the desktop is: a MIDI preset when its extension is "rizu",
// its Mac type "mPRE" or the type name reported for it equals MIDIPreset's Name; an events
// list by the same tests with "evn", "eVNT" and EventsList. The preset test comes first.
enum class DocumentKind { Other, MIDIPreset, EventsList };
DocumentKind documentKind(const QString& extension, const QString& macType,
                          const QString& typeName = {});

}  // namespace FileTypes
