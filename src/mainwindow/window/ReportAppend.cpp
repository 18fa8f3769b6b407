/*
 * Reads the report window's visibility before adding the text, so that just a window hidden until
 * then is faded in.
 */
#include "mainwindow/window/ReportAppend.h"

#include "logging/report1.h"

namespace reportwindow {

void appendAndFadeIn(const QString& text) {
    report1& window = report1::instance();
    const bool shown = window.isVisible();
    window.displayline(text);
    if (shown) return;
    window.hide();
    window.fadeIn();
}

}  // namespace reportwindow
