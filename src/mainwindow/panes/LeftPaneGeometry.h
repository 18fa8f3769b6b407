#pragma once
// Where the left pane's panels stand in the main window: the library pane alone, or a side
// panel (category browser, open playlists) with the library pane beside it; and the easing
// curves of the slides between those places.
#include <QEasingCurve>
#include <QRect>

struct LeftPaneGeometry {
    QRect libraryAlone;   // the library pane (or the folder view) over the whole region
    QRect sidePanel;      // the category browser or the open playlists pane
    QRect libraryBeside;  // the library pane beside a side panel, one point after it
    QRect sideCollapsed;  // a side panel folded to one point at the region's left edge
};

// From the window's width and the pane canvas (whose top and height bound the panes).
LeftPaneGeometry leftPaneGeometry(int windowWidth, const QRect& canvas);

// The slide curves: the default, the one toward the plain library, the one to or from the
// folder view.
enum class SlideCurve { Default, TowardLibrary, Folders };
QEasingCurve slideEasing(SlideCurve curve);

// A slide is asked for 0.33 s, which the animated move runs over 0.888 x 0.33 s.
inline constexpr double kSlideSeconds = 0.33;
