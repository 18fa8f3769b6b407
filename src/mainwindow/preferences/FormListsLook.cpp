/*
 * Applies the face, text size, row mode and colours to the main window's two track panes and to
 * the list boxes around them. The library pane's list is where the live face and size are read
 * back, so a size change reuses the face that was set last. Colour changes enter through
 * refreshColours(), which hands over to the Views page or calls recolourWindows() itself. Panes
 * and windows may be absent, so they are tested before use.
 */
#include "mainwindow/preferences/FormListsLook.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <optional>

#include "categories/CatBrowserControl.h"
#include "controls/InterfaceFont.h"
#include "controls/ItemRowLook.h"
#include "controls/SkinColor.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "playlists/pane/loadlist1.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/views/ViewsPage.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"

namespace {

// A list box's text in the face and size, bold or not, and its rows one row height tall: a
// table through its row header, a list or tree through its rows' look (which also starts the
// first column's text at the offset).
void setLook(QAbstractItemView* list, const QFont& face, int size, int rowHeight,
             std::optional<bool> bold, int textOffset = 0) {
    if (list == nullptr) return;
    // A stored size of 0 is the face's own size.
    QFont font = interfacefont::sized(face, size, interfacefont::Unit::Points);
    // An empty bold keeps the list's present weight, which has to be read before setFont replaces
    // the font.
    font.setBold(bold.value_or(list->font().bold()));
    list->setFont(font);
    // The first matching type wins, with ZuListBox ahead of a plain table. The text offset has an
    // effect only in the last branch.
    if (auto* box = qobject_cast<ZuListBox*>(list))
        box->setRowHeight(rowHeight);
    else if (auto* table = qobject_cast<QTableView*>(list))
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
    else
        itemrowlook::set(list, rowHeight, textOffset);
}

// The result is null without the ambient pane; the callers here test for that or pass it to
// helpers that do.
AmbientListBox* ambientList(form1& w) {
    return w.AmbientPlaylist ? w.AmbientPlaylist->avList() : nullptr;
}

void setFace(QAbstractItemView* list, const QFont& face, std::optional<bool> bold) {
    // Callers pass null for a pane that does not exist, which spares them a test around each call.
    if (list == nullptr) return;
    // The list's present point size is carried over, so only the face and perhaps the weight
    // change.
    QFont font = interfacefont::sized(face, list->font().pointSizeF(), interfacefont::Unit::Points);
    font.setBold(bold.value_or(list->font().bold()));
    list->setFont(font);
}

void refreshScroll(QAbstractItemView* list) {
    // A view of neither type is left alone. The dynamic_cast also works for a class without
    // Q_OBJECT, which qobject_cast requires.
    if (auto* box = qobject_cast<ZuListBox*>(list)) box->FloatScrollRefresh();
    if (auto* folders = dynamic_cast<folderview::FolderList*>(list)) folders->FloatScrollRefresh();
}

}  // namespace

FormListsLook& FormListsLook::attach(form1& window) {
    auto* found = window.findChild<FormListsLook*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormListsLook(window);
}

FormListsLook::FormListsLook(form1& window) : QObject(&window), w_(window) {}

void FormListsLook::refreshColours() {
    // The installed service may be of another type; the cast then gives null and the windows are
    // recoloured directly. The window is reached only after windowMade() has said yes.
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    if (shell && shell->windowMade())
        shell->window().views().updateColorsRefresh();
    else
        recolourWindows();
}

QString FormListsLook::listFontFace() {
    // The library pane answers for both, since the setters write the same face and size to each.
    // Without it the answers are "System" and 13.
    return w_.cLibrary() ? w_.cLibrary()->list()->fontface : QStringLiteral("System");
}

int FormListsLook::listFontSize() { return w_.cLibrary() ? w_.cLibrary()->list()->fontsize : 13; }

int FormListsLook::rowMode(prefs::TrackPane pane) {
    cPlaylistControl* control = pane == prefs::TrackPane::Library ? w_.cLibrary() : w_.cPlaylist();
    return control ? control->list()->mode : 0;
}

void FormListsLook::setListFont(const QString& fontface) {
    // Both lists take the new face before either is drawn, so no drawing happens with the panes on
    // different faces.
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->list()->fontface = fontface;
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->list()->Draw();
    const QFont face = prefs::listFont(fontface);
    // The name is matched in any letter case. It decides only the log's weight: bold in the system
    // face, plain in another.
    const bool system = fontface.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
    OpenPlaylistControl* playlists = openPlaylists();
    setFace(playlists ? playlists->files() : nullptr, face, false);
    setFace(playlists ? playlists->files1() : nullptr, face, false);
    // An empty value leaves the folder list's weight as it is, whereas false makes the lists
    // around it plain.
    setFace(w_.folderView ? w_.folderView->list() : nullptr, face, std::nullopt);
    setFace(ambientList(w_), face, false);
    setFace(w_.CatBrowser ? w_.CatBrowser->catList() : nullptr, face, false);
    if (FormLogWindow* log = FormLogWindow::of(w_)) {
        setFace(log->logWindow().logbox(), face, system);
        // This follows the font change, so that whatever it measures is measured in the new font.
        log->logWindow().FixDateTimeWidth();
    }
}

// Two groups of sizes are in play: the folder view, the ambient list and the log take the full
// size and row height, while the categories, the open playlists and the pads take the compact
// pair.
void FormListsLook::setListTextSize(const prefs::ListTextSizes& s) {
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->list()->fontsize = s.size;
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->list()->Draw();
    // The sizes carry no face, so the live one is read back from the library list.
    const QFont face = prefs::listFont(listFontFace());
    if (w_.folderView) {
        setLook(w_.folderView->list(), face, s.size, s.fullRowHeight, std::nullopt);
        // The scroll bar is refreshed after the look is set, because the new row height changes
        // how far the list scrolls.
        refreshScroll(w_.folderView->list());
    }
    if (AmbientListBox* ambient = ambientList(w_)) {
        setLook(ambient, face, s.size, s.fullRowHeight, false);
        ambient->FloatScrollRefresh();
    }
    if (FormLogWindow* log = FormLogWindow::of(w_)) {
        setLook(log->logWindow().logbox(), face, s.size, s.fullRowHeight, std::nullopt);
        log->logWindow().FixDateTimeWidth();
    }
    if (w_.CatBrowser) {
        ZuListBox* categories = w_.CatBrowser->catList();
        setLook(categories, face, s.compactSize, s.compactRowHeight, std::nullopt);
        // The names start past the check boxes, which take the room before them.
        categories->setColumnAlignmentOffset(0, s.categoryOffset);
        categories->FloatScrollRefresh();
    }
    if (OpenPlaylistControl* playlists = openPlaylists()) {
        setLook(playlists->files(), face, s.compactSize, s.compactRowHeight, std::nullopt);
        setLook(playlists->files1(), face, s.compactSize, s.compactRowHeight, std::nullopt);
        playlists->files()->FloatScrollRefresh();
        playlists->files1()->FloatScrollRefresh();
    }
    // setLook is not used for the pads, as it would put the lists' face on them; the new font is
    // built from the box's own.
    if (FormSoundEffects* pads = FormSoundEffects::of(w_)) {
        PadListBox* box = pads->pads().ListBox1();
        // The pads keep their own face.
        const QFont font =
            interfacefont::sized(box->font(), s.compactSize, interfacefont::Unit::Points);
        box->setFont(font);
        box->setRowHeight(s.compactRowHeight);
        box->repaint();
    }
}

void FormListsLook::setRowMode(prefs::TrackPane pane, int mode) {
    // A pane other than Library is taken to be the playlist. Nothing is stored when its control is
    // missing, and rowMode() then answers 0.
    cPlaylistControl* control = pane == prefs::TrackPane::Library ? w_.cLibrary() : w_.cPlaylist();
    if (!control) return;
    control->list()->mode = mode;
    control->list()->Draw();
}

void FormListsLook::redrawTrackLists() {
    for (cPlaylistControl* pane : {w_.cPlaylist(), w_.cLibrary()})
        if (pane) pane->list()->Draw();
}

void FormListsLook::repaintCategoryList() {
    // An item view paints its rows on the viewport, so updating the view itself would not repaint
    // them.
    if (w_.CatBrowser) w_.CatBrowser->catList()->viewport()->update();
}

// The themed controls follow the colours by themselves; the panes, the lists and the
// controls that paint in the theme's colours are repainted here.
void FormListsLook::recolourWindows() {
    // This has to come first, because the steps below take their colours from SkinColor.
    SkinColor::UpdateColors();
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->updateColors();
    if (w_.AmbientPlaylist) {
        // The pane's background is the one derived from the row colour.
        QPalette palette = w_.AmbientPlaylist->palette();
        // A copy of the pane's palette is changed and set back, so its other colour roles stay as
        // they were.
        palette.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBackColor()));
        w_.AmbientPlaylist->setPalette(palette);
        w_.AmbientPlaylist->Footer()->update();
        w_.AmbientPlaylist->header()->updateColors();
        w_.AmbientPlaylist->update();
    }
    if (w_.folderView) w_.folderView->update();
    if (w_.CatBrowser) w_.CatBrowser->update();
    // The decks' pitch scales paint in the theme's border colour.
    DeckWindow& decks = Seam<DeckWindow>::get();
    // The decks are asked for by side, so both scales are covered whichever deck is current.
    for (Controler* deck : {decks.ControllerLeft(), decks.ControllerRight()})
        if (deck && deck->pbars) deck->pbars->update();
    if (w_.mixerWin) w_.mixerWin->update();
    OpenPlaylistControl* playlists = openPlaylists();
    if (playlists) playlists->update();
    // The lists are drawn only now, after updateColors() has run on both panes.
    for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
        if (pane) pane->list()->Draw();
    // A missing pane leaves a null entry, which the loop skips; a new list box that shows theme
    // colours belongs in this array.
    QAbstractItemView* boxes[] = {
        w_.CatBrowser ? w_.CatBrowser->catList() : nullptr,
        playlists ? playlists->files() : nullptr,
        playlists ? playlists->files1() : nullptr,
        FormSoundEffects::of(w_) ? FormSoundEffects::of(w_)->pads().ListBox1() : nullptr,
        ambientList(w_),
        w_.folderView ? w_.folderView->list() : nullptr,
        FormLogWindow::of(w_) ? FormLogWindow::of(w_)->logWindow().logbox() : nullptr,
    };
    for (QAbstractItemView* box : boxes) {
        if (!box) continue;
        refreshScroll(box);
        box->viewport()->update();
    }
    w_.update();
}

void FormListsLook::resizeFloatingScrollbars() { w_.ResizeFloatingScrollbars(false); }
