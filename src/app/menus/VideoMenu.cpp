// The Video menu: when the video window opens, the picture's size and full-screen fit, the
// menu bar around full-screen video, the ambient video override, and the main window's
// ambient video playlist and title overlay options.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

constexpr const char* kVid = "videomenu";

const MenuItemRow kVideoRows[] = {
    {kVid, "VideoOnWithVideoTrack", TR::TROpenWhenVideoPlays, nullptr, "Cmd+`", false},
    {kVid, "VideoAlwaysOn", TR::TRAlwaysOpen, nullptr, "Cmd+Option+`", false},
    {kVid, "VideoAlwaysOff", TR::TRAlwaysClosed, nullptr, "Cmd+Control+`", false},
    {kVid, "VideoOnlyShowAmbient", TR::TRAmbientVideoOverride, nullptr, "Cmd+Shift+`", true},
    {kVid, "UntitledMenu3", nullptr, "-", nullptr, false},
    {kVid, "VideoHalfSize", TR::TRHalfSize, nullptr, "Cmd+0", false},
    {kVid, "VideoNativeSize", TR::TRNormalSize, nullptr, "Cmd+1", false},
    {kVid, "VideoDoubleSize", TR::TRDoubleSize, nullptr, "Cmd+2", false},
    {kVid, "VideoFixedSize360p", TR::TRFixedSize360p, nullptr, "Cmd+3", false},
    {kVid, "VideoFixedSize720p", TR::TRFixedSize720p, nullptr, "Cmd+Option+3", false},
    {kVid, "VideoFixedSize1080p", TR::TRFixedSize1080p, nullptr, "Cmd+Control+3", true},
    {kVid, "VideoFullScreen", TR::TRFullScreen_Letterbox_, nullptr, "Cmd+4", false},
    {kVid, "VideoFullScreenStretch", TR::TRFullScreen_Stretch_, nullptr, "Cmd+Option+4", true},
    {kVid, "VideoFullScreenZoomCrop", TR::TRFullScreen_ZoomCrop_, nullptr, "Cmd+Control+4", true},
    {kVid, "UntitledMenu2", nullptr, "-", nullptr, false},
    {kVid, "VideoHideMenubarWhenFull", TR::TRHideMenubarWhenFullScreen, nullptr, "", false},
    {kVid, "UntitledSeparator", nullptr, "-", nullptr, true},
    {kVid, "VideoAmbientPlaylist", TR::TRShowAmbientVideoPlaylist, nullptr, "", true},
    {kVid, "VideoOverlayOptions", nullptr, "Overlay Options...", "", true},
};

}  // namespace

std::span<const MenuItemRow> videoMenuRows() { return kVideoRows; }

}  // namespace menutables
