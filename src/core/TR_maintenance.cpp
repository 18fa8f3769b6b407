/*
 * Supplies field captions, five numbered level texts and a progress title, each looked up by its
 * English wording in Qt's translator when called. Nothing is kept between calls.
 */
#include "core/TR_maintenance.h"

#include <QCoreApplication>

namespace TR {
namespace {

// All the texts here share the context "TR", so equal English wording elsewhere under that context
// gets the same translation.
QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRDates() { return tr("Dates"); }
QString TRTime() { return tr("Time"); }
QString TRComposer() { return tr("Composer"); }
QString TRLyricist() { return tr("Lyricist"); }
QString TRID() { return tr("ID"); }
QString TRChart() { return tr("Chart"); }
QString TRPopularity() { return tr("Popularity"); }
QString TRMood() { return tr("Mood"); }
QString TRNotes() { return tr("Notes"); }
QString TRRequests_col() { return tr("Requests:"); }
// The number is part of the translated text, so a translation has to carry it too.
QString TR1_ballad_mellow_() { return tr("1 (ballad, mellow)"); }
QString TR2_light_laidBack_() { return tr("2 (light, laid back)"); }
QString TR3_medium_groove_() { return tr("3 (medium, groove)"); }
QString TR4_uptempo_driving_() { return tr("4 (uptempo, driving)"); }
QString TR5_heavy_intense_() { return tr("5 (heavy, intense)"); }
QString TRUpdatingTags() { return tr("Updating Tags"); }

}  // namespace TR
