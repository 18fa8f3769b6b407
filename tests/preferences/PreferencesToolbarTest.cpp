// The preferences toolbar: its items and their groups, the embossed pictures by appearance,
// and a click that opens the page and redraws the pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QToolButton>

#include "preferences/PreferencesToolbar.h"

namespace {

using prefs::PreferencesToolbar;

// An image without pixels counts as transparent too, because the loops then find nothing to object
// to. Checks that expect a picture therefore also fail on a null image.
bool transparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

TEST(PreferencesToolbar, EightPagesInThreeGroupsPartedBySpaces) {
    EXPECT_EQ(PreferencesToolbar::itemIdentifiers(),
              QStringList({"Playback", "Devices", "Views", "sep", "Events", "Scheduler", "Rules",
                           "Logging", "sep", "Advanced"}));
    // This list is written out in its own order, Views first, and has no "sep" entries. The later
    // tests loop over it to reach each page once.
    EXPECT_EQ(PreferencesToolbar::selectableItemIdentifiers(),
              QStringList({"Views", "Playback", "Devices", "Events", "Scheduler", "Rules",
                           "Logging", "Advanced"}));
    QWidget window;
    PreferencesToolbar bar(&window, {});
    int spaces = 0;
    for (QAction* action : bar.actions()) {
        EXPECT_FALSE(action->isSeparator());  // plain spaces, no separator lines
        // A page's item is carried by a QToolButton, so a widget of another kind is counted as a
        // space. An action without a widget is skipped.
        if (bar.widgetForAction(action) && !qobject_cast<QToolButton*>(bar.widgetForAction(action)))
            ++spaces;
    }
    EXPECT_EQ(spaces, 2);
    EXPECT_EQ(bar.pages()->actions().size(), 8);
}

TEST(PreferencesToolbar, PicturesAreTheEmbossedPageIconsOfTheAppearance) {
    for (const QString& page : PreferencesToolbar::selectableItemIdentifiers()) {
        const QImage light = PreferencesToolbar::drawIcon(page, false);
        EXPECT_EQ(light.size(), QSize(48, 48));
        EXPECT_FALSE(transparent(light)) << page.toStdString();
        EXPECT_NE(light, PreferencesToolbar::drawIcon(page, true)) << page.toStdString();
    }
    EXPECT_NE(PreferencesToolbar::drawIcon("Rules", false),
              PreferencesToolbar::drawIcon("Events", false));
    // A name that is no page gives a blank picture, and the gap's own "sep" counts as such a name.
    EXPECT_TRUE(transparent(PreferencesToolbar::drawIcon("", false)));
    EXPECT_TRUE(transparent(PreferencesToolbar::drawIcon("sep", false)));
}

TEST(PreferencesToolbar, AClickOpensItsPageAndRedrawsThePictures) {
    QWidget window;
    QStringList shown;
    PreferencesToolbar bar(&window, [&](const QString& page) { shown << page; });
    QAction* rules = bar.item("Rules");
    ASSERT_TRUE(rules);
    // The icon is emptied first so that the last check proves something: a non-null icon
    // afterwards can come from the click alone.
    rules->setIcon(QIcon());
    rules->trigger();
    EXPECT_EQ(shown, QStringList{"Rules"});
    EXPECT_TRUE(rules->isChecked());
    EXPECT_FALSE(rules->icon().isNull());
}

}  // namespace
