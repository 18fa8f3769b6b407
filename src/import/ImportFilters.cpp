#include "import/ImportFilters.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <array>

#include "core/encodedecode_typecodes.h"

namespace autoimport {

namespace {

QSet<QString> lowerSet(const char* commaList) {
    QSet<QString> out;
    for (const QString& entry : QString::fromLatin1(commaList).split(u',', Qt::SkipEmptyParts))
        out.insert(entry.toLower());
    return out;
}

// Documents, playlists, databases and packages that sit beside music ("epub:" with its colon
// is an entry of its own).
const QSet<QString>& builtInFilteredExts() {
    static const QSet<QString> set = lowerSet(
        "app,backupdb,bin,bup,cdg,crate,cue,dat,database,db,dmg,doc,epub,epub:,exe,ffp,gai,"
        "htm,html,ifo,info,ini,ipa,ipg,itc,itdb,ite,itl,log,m3u,m4b,md5,musiclibrary,net,nfo,"
        "ogi,omx,ovb,ovw,pdf,pkg,plist,pls,pref,rtf,session,sfv,shn,temp,tqd,txt,url,xml,zip,"
        "hkdb");
    return set;
}

const QSet<QString>& mediaExts() {
    static const QSet<QString> set = lowerSet(
        "3g2,3ga,3gp,3gpp,3ivx,aac,ac3,adts,aif,aifc,aiff,amr,au,avi,bmp,caf,cdda,divx,dv,fla,"
        "flac,flv,fsv1,gif,h264,iff,jfif,jpeg,jpg,m4a,m4p,m4r,m4v,mac,midi,mkv,mod,mov,movpkg,"
        "mp2,mp3,mp4,mpa,mpeg,mpeg2,mpg,mxf,ogg,pics,pict,png,pntg,psd,qt,qtif,sd2,sgi,snd,tga,"
        "tif,tiff,ulaw,vp3,vp6,wav,wave,webm,wma,wmv");
    return set;
}

// Parts of a music application's library that hold no music for a station.
constexpr std::array kRefusedPathParts = {"iTunes Media/TV Shows/",
                                          "iTunes Media/Movies/",
                                          "iTunes Media/Ringtones/",
                                          "iTunes Media/Books/",
                                          "iTunes Media/Downloads/",
                                          "/iPhoto Library/",
                                          "/Automatically Add to iTunes/",
                                          "/Automatically Add to Music/",
                                          "/Album Artwork/",
                                          "/Audiobooks/",
                                          "/iPod Games/",
                                          "/Mobile Applications/",
                                          "/Previous iTunes Libraries/"};

constexpr std::array kOwnDataFolders = {"Events", "Library", "Logs", "MIDI Presets", "Playlists"};

// The extensions of the Mac's document packages: folders that the desktop shows as one file.
constexpr std::array kPackageExtensions = {
    "app",           "bundle", "component", "framework",     "kext",   "plugin", "rtfd",
    "photoslibrary", "mpkg",   "fcpbundle", "imovielibrary", "logicx", "vst",    "vst3"};

bool isInside(const QString& folderWithSlash, const QString& parent) {
    const QString p = QDir::cleanPath(parent) + u'/';
    return folderWithSlash.startsWith(p);
}

// A package copied from a Mac: a bundle (an application, a plug-in: its Contents/Info.plist)
// or a folder with a document package's extension.
bool isPackage(const QString& folder) {
    const QString extension = QFileInfo(folder).suffix();
    for (const char* package : kPackageExtensions)
        if (extension.compare(QLatin1String(package), Qt::CaseInsensitive) == 0) return true;
    return QFileInfo::exists(folder + QStringLiteral("/Contents/Info.plist"));
}

// The program's own data folders by their names, in any copy of a data folder: the path with
// its first "/Kelvara Solo/" and then its first "/Kelvara User Data/" read as "/Kelvara/".
bool namesOwnDataFolder(QString folderWithSlash) {
    for (const char* other : {"/Kelvara Solo/", "/Kelvara User Data/"}) {
        const qsizetype at = folderWithSlash.indexOf(QLatin1String(other));
        if (at >= 0)
            folderWithSlash.replace(at, qsizetype(qstrlen(other)), QStringLiteral("/Kelvara/"));
    }
    for (const char* own : kOwnDataFolders)
        if (folderWithSlash.contains(QStringLiteral("/Kelvara/") + QLatin1String(own))) return true;
    return false;
}

}  // namespace

QString extensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

bool isFilteredExtension(const QString& extension, bool includeBuiltIn,
                         const QStringList& userList) {
    if (extension.isEmpty()) return false;
    if (userList.contains(extension, Qt::CaseInsensitive)) return true;
    return includeBuiltIn && builtInFilteredExts().contains(extension.toLower());
}

bool isExcludedName(const QString& name) {
    static const QSet<QString> names = {
        "*backup",    "*database",  "*categories",        QStringLiteral("Icon\r"),
        "Icon_",      "_dir",       "_DS_Store",          ".DS_Store",
        "Desktop DB", "Desktop DF", "DesktopPrinters DB", "TheVolumeSettingsFolder"};
    return name.startsWith(u'.') || names.contains(name);
}

bool isMediaExtension(const QString& extension) {
    return mediaExts().contains(extension.toLower());
}

bool isAllowedFolder(const QString& folder, const QString& dataFolder) {
    QString path = QDir::cleanPath(folder) + u'/';
    const qsizetype music = path.indexOf(u"iTunes Music/");
    if (music >= 0) path.replace(music, 13, QStringLiteral("iTunes Media/"));
    for (const char* part : kRefusedPathParts)
        if (path.contains(QLatin1String(part))) return false;
    if (isPackage(QDir::cleanPath(folder))) return false;
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    if (name.startsWith(u'.') || name.compare(u"Backups.backupdb", Qt::CaseInsensitive) == 0)
        return false;
    if (namesOwnDataFolder(path)) return false;
    // The data folder chosen for this program may have any name: its own folders are known by
    // their real place too.
    if (!dataFolder.isEmpty()) {
        for (const char* own : kOwnDataFolders)
            if (isInside(path, dataFolder + u'/' + QLatin1String(own))) return false;
    }
    return true;
}

bool isFilteredMacType(const QString& path) {
    static const QSet<QString> types = {"APPL", "hkdb", "TEXT", "SIT5", "SITD", "RSRC",
                                        "HTML", "EPSF", "PDF ", "BOBO", "drag"};
    const QString type = encodedecode::MacType(QFileInfo(path));
    return !type.isEmpty() && types.contains(type);
}

}  // namespace autoimport
