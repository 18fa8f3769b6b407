// Whether a record's file is audio or video, told by the last three characters of its path
// (a downloaded ".movpkg" music package by its last six).
#include "library/zuDbData.h"

namespace {

bool endsWithOneOf(const QString& path, std::initializer_list<const char16_t*> endings) {
    if (path.size() < 3) return false;
    const QStringView last = QStringView(path).last(3);
    for (const char16_t* e : endings) {
        if (last.compare(QStringView(e), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace

bool zuDbData::isAudio(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return false;
    const QString& path = rec(index).mSongpath;
    if (path.endsWith(u"movpkg", Qt::CaseInsensitive)) return true;
    return endsWithOneOf(path, {u"mp3", u"mp2", u"m4a", u"m4p", u"aif", u"iff", u"wav",
                                u"mwa", u"mpa", u"aac", u"ac3", u"ifc", u".au", u"bwf",
                                u"m4b", u"m4r", u"ogg", u"oga", u"ave", u"m1a", u"m2a"});
}

bool zuDbData::isVideo(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return false;
    return endsWithOneOf(rec(index).mSongpath,
                         {u"mp4", u"m4v", u"mov", u"avi", u"m2v", u"mpg", u"peg", u"wmv", u"fla"});
}
