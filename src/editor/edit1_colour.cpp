// The colour label: the box that says the record has a colour of its own, the swatch that
// shows it, and the program's shared colour panel from which the colour comes while the
// operator picks it. 0 stands for no colour; a chosen pure black is held as 1, 1, 1.
#include <QCheckBox>
#include <QColorDialog>
#include <QPainter>
#include <QSignalBlocker>

#include "controls/MyNSColorPanel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {
constexpr zuDbData::Color kWhite = 0xFFFFFF;
constexpr zuDbData::Color kNearBlack = 0x010101;
}  // namespace

void edit1::connectColour() {
    connect(tColor, &ImageWell::MouseDown, this, [this] { setColorDialog(); });
    connect(UseColor, &QCheckBox::clicked, this,
            [this] { catchAll("edit1.UseColor.MouseUp", [&] { UseColor_Clicked(); }); });
    connect(UseColor, &QCheckBox::toggled, this, [this] { tick(mColor); });
}

// The click has turned the box over: ticked, the panel opens (or gives its colour); a box
// without a swatch stays unticked until a colour arrives.
void edit1::UseColor_Clicked() {
    if (UseColor->isChecked()) setColorDialog();
    if (!tColor->hasImage()) UseColor->setChecked(false);
}

// The program's shared colour panel; its changes reach the editor while it holds the tag.
QColorDialog& edit1::colorPanel() {
    MyNSColorPanel& shared = MyNSColorPanel::instance();
    if (!colorPanel_) {
        colorPanel_ = shared.dialog();
        connect(&shared, &MyNSColorPanel::changedFor, this, [this](const QString& tag) {
            if (tag == QLatin1String("edit")) setColorDialog();
        });
    }
    return *colorPanel_;
}

void edit1::setColorDialog() {
    catchAll("edit1.setColorDialog", [&] {
        QColorDialog& panel = colorPanel();
        if (!panel.isVisible()) {
            zuDbData::Color start = 0;
            if (RecordNumber > 0 && zuDbMod::hasZuData() &&
                zuDbMod::zuData().labelColorCustom(RecordNumber, 0))
                start = zuDbData::toColor(zuDbMod::zuData().labelColor(RecordNumber, 0, false));
            if (start == 0) start = trackColorStore;
            if (start == 0) start = kWhite;
            MyNSColorPanel::instance().openFor(QStringLiteral("edit"), TR::TRSelectAColor(),
                                               QColor::fromRgb(start));
            return;
        }
        zuDbData::Color c = panel.currentColor().rgb() & 0xFFFFFF;
        if (c == 0) c = kNearBlack;
        trackColorStore = c;
        showSwatch(c);
        if (!UseColor->isChecked()) UseColor->setChecked(true);
        tick(mColor);
    });
}

void edit1::showSwatch(zuDbData::Color colour) {
    if (colour == 0) {
        tColor->clearImage();
        return;
    }
    QPixmap picture(tColor->size());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(colour));
    p.drawRoundedRect(QRectF(4, 4, picture.width() - 8, picture.height() - 8), 2.5, 2.5);
    p.end();
    tColor->setImage(picture);
}
