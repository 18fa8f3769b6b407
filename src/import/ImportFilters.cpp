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

bool isInside(const QString& folderWithSlash, const QString& parent) {
    const QString p = QDir::cleanPath(parent) + u'/';
    return folderWithSlash.startsWith(p);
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
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    if (name.startsWith(u'.') || name.compare(u"Backups.backupdb", Qt::CaseInsensitive) == 0)
        return false;
    // The program's own folders are known by their real place, wherever the data folder is.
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
