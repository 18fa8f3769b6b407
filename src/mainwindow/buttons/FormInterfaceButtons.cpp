/*
 * Carries out the hide-buttons dialog's choices on the main window, which the dialog reaches
 * through the seam this object installs itself in. A mask position is turned into controls, those
 * are shown or hidden, and buttonsChanged() then brings states, column positions and drawing up to
 * date.
 */
#include "mainwindow/buttons/FormInterfaceButtons.h"

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"

// A second call returns the first object; the window, as its Qt parent, deletes it.
FormInterfaceButtons& FormInterfaceButtons::attach(form1& window) {
    if (auto* existing =
            window.findChild<FormInterfaceButtons*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FormInterfaceButtons(window);
}

FormInterfaceButtons::FormInterfaceButtons(form1& window) : QObject(&window), w_(window) {
    Seam<hidebuttons::InterfaceButtons>::install(this);
}

// The seam is cleared only if it still holds this object, so a replacement installed later stays
// in place. The dialog is discarded along with the seam's entry.
FormInterfaceButtons::~FormInterfaceButtons() {
    if (&Seam<hidebuttons::InterfaceButtons>::get() != this) return;
    Seam<hidebuttons::InterfaceButtons>::install(nullptr);
    HideButtonsDialog::discard();
}

bool FormInterfaceButtons::hidingOn() { return w_.startup.hideInterfaceButtons; }

// Position 7 and numbers outside 1 to 26 give an empty list, which makes setShown() do nothing for
// them.
std::vector<QWidget*> FormInterfaceButtons::controlsOf(int position) const {
    switch (position) {
        case 1:
            return {w_.browseCategories()};
        case 2:
            return {w_.hotkeysbutt()};
        case 3:
            return {w_.Requests2()};
        case 4:
            return {w_.Note()};
        case 5:
            return {w_.previewbutt()};
        case 6:
            return {w_.edit()};
        case 8:
            return {w_.addsong()};
        case 9:
            return {w_.settings()};
        case 10:
            return {w_.autoseg()};
        case 11:
            return {w_.mixerButt()};
        case 12:
            return {w_.Logbutt()};
        case 13:
            return {w_.loadlist()};
        case 14:
            return {w_.save()};
        case 15:
            return {w_.clearpl()};
        case 16:
            return {w_.randomButt()};
        case 17:
            return {w_.eventsToggle()};
        case 18:
            return {w_.avViewButt()};
        case 19:
            return {w_.PL_rew()};
        case 20:
            return {w_.jumpto()};
        case 21:
            return {w_.looppl()};
        case 22:
            return {w_.playthru()};
        case 23:
            return {w_.volControl(), w_.VolLabel()};
        case 24:
            return {w_.insertBreakButt()};
        case 25:
            return {w_.rulesToggle()};
        case 26:
            return {w_.addall()};
        default:
            return {};
    }
}

void FormInterfaceButtons::setShown(int position, bool shown) {
    for (QWidget* control : controlsOf(position))
        if (control && WindowCoords::visible(control) != shown) control->setVisible(shown);
}

// Only the tops are set here. With the canvas at 100 and a button height of 30, base is 108 and
// step 35, so the first visible button goes to 143 and the second to 178.
void FormInterfaceButtons::restackColumns() {
    const WindowCoords at(w_.designFrame());
    const int base = at.top(w_.MasterLibPlayCanvas()) + 8;
    const int step = at.height(w_.browseCategories()) + 5;
    const std::vector<QWidget*> column = {
        w_.browseCategories(), w_.loadlist(),    w_.hotkeysbutt(), w_.Requests2(), w_.Note(),
        w_.previewbutt(),      w_.edit(),        w_.addsong(),     w_.settings(),  w_.autoseg(),
        w_.eventsToggle(),     w_.rulesToggle(), w_.mixerButt(),   w_.Logbutt(),   w_.save(),
        w_.clearpl(),          w_.randomButt(),  w_.avViewButt()};
    int n = 0;
    for (QWidget* button : column) {
        // Tested before the visibility, so the right column starts afresh even when autoseg itself
        // is hidden.
        if (button == w_.autoseg()) n = 0;  // the right column starts again
        // A hidden button does not count and gets the same top as the visible one before it, which
        // leaves no gap.
        if (WindowCoords::visible(button)) ++n;
        at.setTop(button, base + n * step);
    }
}

// The refresh comes first because it can itself show or hide buttons; the redraw comes last, when
// the columns have their new places.
void FormInterfaceButtons::buttonsChanged() {
    buttonstates::refreshButtons(w_);
    restackColumns();
    w_.resized_draw();
}
