/*
 * Names sort orders by short texts, translated at each call. A text kept from before a change of
 * translator may therefore differ from what the same function returns afterwards.
 */
#include "core/TR_search.h"

#include <QCoreApplication>

namespace TR {
namespace {

QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRbyTitle() { return tr("by title"); }
QString TRbyArtist() { return tr("by artist"); }
QString TRbyAlbum() { return tr("by album"); }
QString TRbyYear() { return tr("by year"); }
// The lookup key is the shortened "by cat", not the word in the function's name.
QString TRbyCategory() { return tr("by cat"); }
QString TRbyBPM() { return tr("by bpm"); }
QString TRbyChart() { return tr("by chart"); }
QString TRbyDate() { return tr("by date"); }
QString TRbyMood() { return tr("by mood"); }
QString TRbyPlays() { return tr("by plays"); }
QString TRbyPopularity() { return tr("by pop"); }
QString TRbyTime() { return tr("by time"); }

}  // namespace TR
