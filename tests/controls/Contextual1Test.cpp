// The store of pop-up menu templates: built once, with its four menus; a copy starts from the
// stored visibility, and what a caller changes on its copy (or adds to it) never reaches the
// store.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "controls/Contextual1.h"

namespace {

QStringList names(const QMenu& menu) {
    QStringList out;
    for (const QAction* a : menu.actions()) out << a->objectName();
    return out;
}

// Collects the names in menu order, so comparing against a list also checks the order. isVisible()
// reads each action's own flag, which is why the menus need not be shown on screen.
QStringList hidden(const QMenu& menu) {
    QStringList out;
    for (const QAction* a : menu.actions())
        if (!a->isVisible()) out << a->objectName();
    return out;
}

TEST(Contextual1, TheStoreHoldsFourTemplates) {
    Contextual1& store = Contextual1::instance();
    // Both tests work on this one shared object, so a change made to a stored template in one
    // would be seen by the other.
    EXPECT_EQ(&Contextual1::instance(), &store);
    for (const char* name : {"FileMenu", "EditMenu", "TrackMenu", "SortLib"})
        EXPECT_NE(store.Child(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(store.Child(QStringLiteral("PlaylistMenu")), nullptr);

    const QMenu& track = *store.Child(QStringLiteral("TrackMenu"));
    EXPECT_EQ(track.actions().size(), 12);
    EXPECT_EQ(hidden(track), (QStringList{QStringLiteral("TrackMenuSeparatorInsertBreak"),
                                          QStringLiteral("TrackInsertBreak"),
                                          QStringLiteral("TrackRemovefromRequests")}));
    EXPECT_EQ(Contextual1::item(track, QStringLiteral("TrackRemovefromRequests"))->text(),
              QStringLiteral("Remove from Requests"));
    EXPECT_EQ(Contextual1::item(track, QStringLiteral("TrackShowFile"))->text(),
              QStringLiteral("Show in Folder"));
    EXPECT_TRUE(Contextual1::item(track, QStringLiteral("TrackMenuSeparator"))->isSeparator());

    // Only the two ends and the size are compared: the title entry comes first and counts among
    // the nine actions.
    const QMenu& sort = *store.Child(QStringLiteral("SortLib"));
    EXPECT_EQ(names(sort).first(), QStringLiteral("SortLibTitle"));
    EXPECT_EQ(names(sort).last(), QStringLiteral("SortLibFolders"));
    EXPECT_EQ(sort.actions().size(), 9);
    const QMenu& edit = *store.Child(QStringLiteral("EditMenu"));
    EXPECT_EQ(Contextual1::item(edit, QStringLiteral("EditCopy"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(
        Contextual1::item(*store.Child(QStringLiteral("FileMenu")), QStringLiteral("FileQuit"))
            ->menuRole(),
        QAction::QuitRole);
}

TEST(Contextual1, CopiesAreTheCallersToChange) {
    Contextual1& store = Contextual1::instance();
    const QMenu& stored = *store.Child(QStringLiteral("TrackMenu"));
    QMenu* copy = store.Clone(QStringLiteral("TrackMenu"), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(names(*copy), names(stored));
    EXPECT_EQ(hidden(*copy), hidden(stored));
    // Order matters: this first reveals the three entries the template hides, then the next call
    // hides two others. Swapped, the two would be shown again and hidden() would return an empty
    // list.
    Contextual1::setAllVisible(*copy, true);
    Contextual1::setVisible(*copy, {"TrackEdit", "TrackPreview"}, false);
    // The copy is the new action's parent, so deleting the copy deletes the action too. It brings
    // the copy to 13 actions while the template must stay at 12.
    copy->insertAction(copy->actions().first(), new QAction(QStringLiteral("Sort by:"), copy));
    EXPECT_EQ(hidden(*copy),
              (QStringList{QStringLiteral("TrackEdit"), QStringLiteral("TrackPreview")}));
    // The store is as it was.
    EXPECT_EQ(hidden(stored).size(), 3);
    EXPECT_EQ(stored.actions().size(), 12);
    // Clone() was given no parent widget, so nothing else deletes this menu.
    delete copy;

    EXPECT_EQ(store.Clone(QStringLiteral("NoSuchMenu"), nullptr), nullptr);
    // An unknown name must be reported by the return value and must leave the caller's menu
    // untouched, here still empty.
    QMenu target;
    EXPECT_FALSE(store.copyInto(QStringLiteral("NoSuchMenu"), target));
    EXPECT_TRUE(target.isEmpty());
}

}  // namespace
