/*
 * Lets LeftPaneViews run without a real window: the queries it makes through LeftPaneHost are
 * answered from public fields a test can set first, and what it asks to be changed is stored in
 * maps and flags or appended to one ordered log. PaneViewsRig builds the switch over this fake and
 * over the view fields it works with, and moves the fake's clock forward before each swap.
 */
#pragma once
// A main window for the left pane's view switch: panels that reach their places at once
// (animations of no length), lit buttons, enabled lists and a log of the refills.
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "mainwindow/panes/LeftPaneHost.h"
#include "mainwindow/panes/LeftPaneViews.h"

class FakeLeftPane : public LeftPaneHost {
  public:
    std::int64_t now = 1000;
    int width = 800;
    QRect canvas{0, 100, 800, 480};
    bool searchShowing = false;
    bool searchFocused = false;
    bool admin = true;
    bool addAll = true;
    std::function<void()> onEmptySearch;  // what emptying the search field runs

    // A key is absent until the switch sets it; reading with [] adds a default entry, so use find
    // or count to tell "never set" from "set to false".
    std::map<LeftPanel, QRect> rects;
    std::map<LeftPanel, bool> panelEnabled;
    std::map<PaneButton, bool> lit;
    std::map<LeftPaneList, bool> listEnabled;
    std::vector<std::pair<LeftPanel, QRect>> placed;  // put in place at once, in order
    bool libraryPreview = false;
    bool addAllShown = true, addNextShown = true;
    QStringList log;  // refills, focus and gate calls

    std::int64_t ticks() const override { return now; }
    int windowWidth() const override { return width; }
    QRect paneCanvas() const override { return canvas; }
    bool globalSearchShowing() const override { return searchShowing; }
    void takeFocusFromControls() override { log << "takeFocus"; }
    // The search stops showing before the callback runs, so a switch made from inside
    // onEmptySearch already sees it closed.
    void emptySearchField() override {
        log << "emptySearch";
        searchShowing = false;
        if (onEmptySearch) onEmptySearch();
    }
    bool searchFieldFocused() const override { return searchFocused; }
    void hideScrollBars() override { log << "hideScrollBars"; }
    bool adminGate() override {
        log << "adminGate";
        return admin;
    }
    // A panel without an entry yet answers with a null rectangle, and the look-up adds no entry.
    QRect panelRect(LeftPanel p) const override {
        const auto it = rects.find(p);
        return it == rects.end() ? QRect() : it->second;
    }
    void placePanel(LeftPanel p, const QRect& r) override {
        rects[p] = r;
        placed.emplace_back(p, r);
    }
    // Lands at its end rectangle at once and ignores the curve; it stays out of `placed`, which
    // tells a slide from a direct placement.
    void slidePanel(LeftPanel p, const QRect& r, const QEasingCurve&) override { rects[p] = r; }
    void setPanelEnabled(LeftPanel p, bool on) override { panelEnabled[p] = on; }
    void setButtonLit(PaneButton b, bool on) override { lit[b] = on; }
    void setListEnabled(LeftPaneList l, bool on) override { listEnabled[l] = on; }
    // The log holds the enumerator's number, so the list with value 2 reads "focus2"; reordering
    // LeftPaneList changes these entries.
    void focusList(LeftPaneList l) override { log << QStringLiteral("focus%1").arg(int(l)); }
    void unfocusLibraryList() override {}
    void clearSelectionHolder() override {}
    void setLibraryPreview(bool on) override { libraryPreview = on; }
    void setArrowButtons(bool all, bool next) override {
        addAllShown = all;
        addNextShown = next;
    }
    bool addAllAllowed() const override { return addAll; }
    // The flag is logged as a digit: a refresh reads "displaysongs(1)", otherwise
    // "displaysongs(0)".
    void displaysongs(bool refresh) override {
        log << QStringLiteral("displaysongs(%1)").arg(refresh);
    }
    void showKelvaraPlaylists(bool focus) override {
        log << QStringLiteral("showKelvaraPlaylists(%1)").arg(focus);
    }
    void displayLoadedPreview() override { log << "displayLoadedPreview"; }
    void rebuildCategoryBrowser() override { log << "buildCatList"; }
    void rebuildFolderView() override { log << "updateList"; }
};

// The window's view fields with the switch over them.
struct PaneViewsRig {
    FakeLeftPane pane;
    QString currentView = QStringLiteral("Library");
    QString lastSearchView;
    std::int64_t swappingDisplay = 0;
    // Must stay declared after the members above, since members are initialised in declaration
    // order and this one is built from them.
    LeftPaneViews views{pane, {currentView, lastSearchView, swappingDisplay}};

    // A switch past the guard time of the one before.
    void swap(const QString& view, bool refresh = true, bool libraryOnly = false) {
        pane.now += LeftPaneViews::kGuardTicks;
        views.swapLeftDisplay(view, refresh, libraryOnly);
    }
};
