// The category editor's colours: Set Color opens the colour panel on the first selected
// category's colour, and every colour picked there goes at once to every selected
// category; No Color takes their colours away. Pure black is stored as (1, 1, 1), since 0
// means no colour.
#include <QColorDialog>
#include <QTreeWidget>

#include "categories/CategoryWindowHost.h"
#include "categories/cat1.h"
#include "controls/MyNSColorPanel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"

namespace {

QColor shownColour(zuDbData::Color colour) {
    return colour == 0 ? QColor(255, 255, 255) : QColor(static_cast<QRgb>(colour));
}

zuDbData::Color storedColour(const QColor& colour) {
    const zuDbData::Color rgb = colour.rgb() & 0xFFFFFFu;
    return rgb == 0 ? 0x010101u : rgb;
}

}  // namespace

// The program's shared colour panel; its changes reach this editor while it holds the tag.
QColorDialog& cat1::colorPanel() {
    MyNSColorPanel& shared = MyNSColorPanel::instance();
    if (!colorPanel_) {
        colorPanel_ = shared.dialog();
        connect(&shared, &MyNSColorPanel::changedFor, this, [this](const QString& tag) {
            if (tag == QLatin1String("cat"))
                catchAll("cat1.setColorUpdate", [&] { setColorUpdate(); });
        });
    }
    return *colorPanel_;
}

void cat1::setColorUpdate() {
    QColorDialog& panel = colorPanel();
    if (!panel.isVisible()) {
        const QStringList names = selectedNames();
        const zuDbData::Color colour = names.isEmpty() ? 0 : db_.catListColor(-1, names.first());
        MyNSColorPanel::instance().openFor(QStringLiteral("cat"), TR::TRSelectAColor(),
                                           shownColour(colour));
        return;
    }
    const zuDbData::Color colour = storedColour(panel.currentColor());
    for (const QString& name : selectedNames())
        db_.catListColor(-1, name, QVariant::fromValue(colour));
    catsel_->viewport()->update();
    redrawTrackLists();
    db_.libraryChanged(true);
}

void cat1::setColor_Action() {
    setColorUpdate();
    // Colours only show in the lists with category colours on.
    Seam<CategoryWindowHost>::get().useCategoryColors();
}

void cat1::NoColor_Action() {
    for (const QString& name : selectedNames()) db_.catListColor(-1, name, QVariant::fromValue(0u));
    catsel_->viewport()->update();
    redrawTrackLists();
    db_.libraryChanged(true);
}
