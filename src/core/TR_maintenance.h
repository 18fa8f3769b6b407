#pragma once
// The localized texts of the library maintenance: the track information text and the tag
// writing progress.
#include <QString>

namespace TR {

QString TRDates();
QString TRTime();
QString TRComposer();
QString TRLyricist();
QString TRID();
QString TRChart();
QString TRPopularity();
QString TRMood();
QString TRNotes();
QString TRRequests_col();
QString TR1_ballad_mellow_();
QString TR2_light_laidBack_();
QString TR3_medium_groove_();
QString TR4_uptempo_driving_();
QString TR5_heavy_intense_();
QString TRUpdatingTags();

}  // namespace TR
