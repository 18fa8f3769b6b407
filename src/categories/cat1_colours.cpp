// The category editor's colours: Set Color opens the colour panel on the first selected
// category's colour, and every colour picked there goes at once to every selected
// category; No Color takes their colours away. Pure black is stored as (1, 1, 1), since 0
// means no colour.
#include <QColorDialog>
#include <QTreeWidget>

#include "categories/cat1.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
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

QColorDialog& cat1::colorPanel() {
    if (!colorPanel_) {
        // A window of the editor's own, so that it can be used while the editor is modal.
        colorPanel_ = new QColorDialog(this);
        colorPanel_->setOption(QColorDialog::NoButtons);
        colorPanel_->setModal(false);
        connect(colorPanel_, &QColorDialog::currentColorChanged, this,
                [this] { catchAll("cat1.setColorUpdate", [&] { setColorUpdate(); }); });
    }
    return *colorPanel_;
}

void cat1::setColorUpdate() {
    QColorDialog& panel = colorPanel();
    if (!panel.isVisible()) {
        const QStringList names = selectedNames();
        const zuDbData::Color colour = names.isEmpty() ? 0 : db_.catListColor(-1, names.first());
        panel.setWindowTitle(TR::TRSelectAColor());
        const QSignalBlocker quiet(panel);
        panel.setCurrentColor(shownColour(colour));
        panel.show();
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
    if (!db_.useCategoryColors()) {
        db_.useCategoryColors(true);
        encodedecode::resWrite(QStringLiteral("1"), SettingsIds::CategoryColorsInLists, QFileInfo(),
                               true);
        redrawTrackLists();
    }
}

void cat1::NoColor_Action() {
    for (const QString& name : selectedNames()) db_.catListColor(-1, name, QVariant::fromValue(0u));
    catsel_->viewport()->update();
    redrawTrackLists();
    db_.libraryChanged(true);
}
