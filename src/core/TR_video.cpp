/*
 * Translates the video window's texts at each call.
 */
#include "core/TR_video.h"

#include <QCoreApplication>

namespace TR {
namespace {

QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRVideo() { return tr("Video"); }
QString TRExitFullScreen() { return tr("Exit Full Screen"); }
QString TRPress_Esc_ToExitFullScreenVideo() {
    // The typographic quotes belong to the lookup key; plain ones would miss the translation.
    return tr("Press \u2018Esc\u2019 to exit full screen video.");
}

}  // namespace TR
