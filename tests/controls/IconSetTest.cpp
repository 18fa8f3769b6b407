// Every named icon of the program is drawn: each of the 62 names has vector artwork compiled
// in, which renders to a visible, non-blank picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "controls/ZuIcons.h"

namespace {

// The names are listed by hand, so a new icon is tested only once it is added here, and the
// expected count in the test has to rise with it.
const char* const kIconNames[] = {
    "iAddAll",        "iAddCategory", "iAddNext",        "iAmbient",        "iAutoSeg",
    "iBreak",         "iCategories",  "iCheckOff",       "iCheckOn",        "iClear",
    "iCrossfade",     "iCrossfader",  "iCuePosition",    "iEdit",           "iEvents",
    "iFadeIn",        "iFastForward", "iHistory",        "iHotKeys",        "iITunesFolder",
    "iITunesLibrary", "iKnob",        "iLoop",           "iMatch",          "iMic",
    "iMixer",         "iNew",         "iNote",           "iPause",          "iPitchBump",
    "iPitchDip",      "iPitchDown",   "iPitchLock",      "iPitchUp",        "iPitchZero",
    "iPlay",          "iPlayEnd",     "iPlaylists",      "iPreview",        "iRandom",
    "iRequests",      "iRewind",      "iRowsDisplayed1", "iRowsDisplayed2", "iRowsDisplayed3",
    "iRules",         "iSearch",      "iSearchMenu",     "iSegSet",         "iSegue",
    "iSettings",      "iSkipTo",      "iSlam",           "iSlamFade",       "iStepBack",
    "iStepForward",   "iStop",        "iStopPlaylist",   "iSwap",           "iTap",
    "iViews",         "iWarning",
};

TEST(IconSet, EveryNamedIconHasItsOwnDrawableArtwork) {
    EXPECT_EQ(std::size(kIconNames), 62u);
    for (const char* name : kIconNames) {
        // Puts the icon's name into the failure message. A failed ASSERT below ends the whole test
        // at that icon, while too little ink only fails and lets the loop go on.
        SCOPED_TRACE(name);
        const QByteArray data = ZuIcons::iconData(QString::fromLatin1(name));
        ASSERT_FALSE(data.isEmpty());
        QSvgRenderer renderer(data);
        ASSERT_TRUE(renderer.isValid());
        QImage image(32, 32, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and the count below relies on alpha coming from the
        // artwork alone.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Without a target rectangle the artwork is scaled to the whole 32 x 32 picture.
        renderer.render(&painter);
        painter.end();
        // Counts pixels that are more than half opaque, which leaves out faint smoothed edges.
        // Over 20 of the 1024 are required, about 2 %, so thin line icons pass too.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128) ++inked;
        EXPECT_GT(inked, 20);
    }
}

}  // namespace
