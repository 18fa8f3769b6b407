// The options' settings: each control reads its setting when the window is made and stores
// it when it changes; the typeface list, the text colour with the shared colour panel, and
// the default logo.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

#include "controls/MyNSColorPanel.h"
#include "controls/ZuImageWell.h"
#include "controls/ZuSlider.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "media/titles/VideoTitleControls.h"
#include "media/titles/VideoTitleOptions.h"
#include "tools/WindowEffects.h"

namespace {

using encodedecode::resRead;

// Each setting written in this file passes through here as text: "True" or "False", a whole
// number, a family name or a "&h" colour. The loaders below read the same forms, so a change on
// one side needs the other.
void store(std::int64_t id, const QString& value) {
    encodedecode::resWrite(value, id, QFileInfo(), true);
}

QString onOff(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The number at the start of the text (0 when it starts with none), its fraction dropped.
int leadingNumber(const QString& text) {
    // Compiled once and kept for later calls. Only a sign, digits and a decimal point count, so
    // "12.7 point" gives 12, "-3.9" gives -3, "1e3" gives 1 and ".5" gives 0. The leading blanks
    // the pattern lets through are trimmed before the conversion.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+(\.\d*)?|\.\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return 0;
    return int(std::trunc(m.captured(0).trimmed().toDouble()));
}

// "&hAARRGGBB", alpha 00 opaque.
QString colorText(const QColor& c) {
    // The bytes are inverted alpha, red, green and blue, each as two zero-padded hex digits:
    // opaque (255, 128, 0) becomes "&h00FF8000", and an alpha of 127 is written as 255 - 127 =
    // 128, "80". Raising the digits to capitals also raises the prefix, so the last step puts its
    // small h back.
    return QStringLiteral("&h%1%2%3%4")
        .arg(255 - c.alpha(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QLatin1String("&H"), QLatin1String("&h"));
}

// The reverse of colorText. The prefix may be in either case, but the text must be exactly 10
// characters long, the prefix and eight more, or no colour is returned.
std::optional<QColor> parseColor(const QString& text) {
    if (!text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) || text.size() != 10)
        return std::nullopt;
    bool ok = false;
    const unsigned value = text.mid(2).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // The top byte is turned back into Qt's alpha, where 255 is opaque: "&h80FF0000" gives red
    // 255, green and blue 0, and alpha 255 - 128 = 127. The shift binds before the mask, so each
    // byte is moved down first and then cut out.
    return QColor(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF),
                  255 - int(value >> 24 & 0xFF));
}

}  // namespace

// On only for the word "true" in any mix of capitals, which takes in the "True" that onOff writes;
// an unset or unknown text is off.
bool VideoTitleOptions::storedOn(std::int64_t id) {
    return resRead(id).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The defaults given here apply while a setting is unset. Changing a box, slider or menu raises
// its change signal, so a load run with the handlers of bindHandlers connected also stores what it
// changes.
void VideoTitleOptions::loadSettings() {
    loadPictureWells();
    loadCheckBox(spinLogoX, kSpinX, false);
    loadCheckBox(spinLogoY, kSpinY, false);
    loadCheckBox(spinLogoZ, kSpinZ, false);
    loadCheckBox(includeAlbum, kIncludeAlbum, true);
    loadCheckBox(includeYear, kIncludeYear, false);
    loadCheckBox(includeCoverArt, kIncludeCoverArt, false);
    catchAll("VideoTitleOptions.spinLogoSpeed.Open",
             [&] { loadSlider(spinLogoSpeed, kSpinSpeed, "150"); });
    catchAll("VideoTitleOptions.duration.Open", [&] { loadSlider(duration, kDuration, "10"); });
    loadSlider(textSize, kTextSize, "30");
    loadSlider(textPosX, kTextPosX, "5");
    loadSlider(textPosY, kTextPosY, "5");
    loadSlider(logoSize, kLogoSize, "15");
    loadSlider(logoPosX, kLogoPosX, "5");
    loadSlider(logoPosY, kLogoPosY, "5");
    // The labels show the loaded values, not the texts they were made with.
    durationLabel->setText(QString::number(duration->value()) + QLatin1Char(' ') + TR::TRseconds());
    textSizeLabel->setText(QString::number(textSize->value()) + QStringLiteral(" point"));
    catchAll("VideoTitleOptions.animationStyle.Open",
             [&] { loadMenu(animationStyle, kAnimation); });
    loadMenu(textAlign, kTextAlign);
    loadMenu(logoAlign, kLogoAlign);
    catchAll("VideoTitleOptions.typefaceMenu.Open", [&] { loadTypeface(); });
    catchAll("VideoTitleOptions.TextColorWell.Open", [&] { loadTextColor(); });
}

// An unset setting counts as on only where emptyIsOn says so, which loadSettings does for the
// album box alone. Once a text is stored, "False" included, the text decides.
void VideoTitleOptions::loadCheckBox(QCheckBox* box, std::int64_t id, bool emptyIsOn) {
    const QString text = resRead(id);
    box->setChecked((emptyIsOn && text.isEmpty()) || storedOn(id));
}

// The fallback stands in for an empty text only; a text that is there but starts with no number
// gives 0.
void VideoTitleOptions::loadSlider(ZuSlider* slider, std::int64_t id, const char* fallback) {
    QString text = resRead(id);
    if (text.isEmpty()) text = QLatin1String(fallback);
    slider->setValue(leadingNumber(text));
}

// The setting holds a row number, not the row's text, so reordering a menu's rows changes what
// stored settings mean. An unset setting gives 0, the first row.
void VideoTitleOptions::loadMenu(QComboBox* menu, std::int64_t id) {
    menu->setCurrentIndex(leadingNumber(resRead(id)));
}

// Only the current font goes into the list for now. That single row is the sign by which
// typefaceMenuMouseDown knows that the installed families are still to be listed.
void VideoTitleOptions::loadTypeface() {
    textFont = resRead(kTypeface);
    if (textFont.isEmpty()) textFont = QStringLiteral("Helvetica");
    typefaceMenu->clear();
    typefaceMenu->addItem(textFont);
    typefaceMenu->setCurrentIndex(0);
}

// An unset or unreadable colour gives opaque white. The swatch is painted from textColor, so it is
// drawn after the assignment.
void VideoTitleOptions::loadTextColor() {
    textColor = parseColor(resRead(kTextColor)).value_or(QColor(255, 255, 255));
    drawSwatch();
}

// The logo's default is the program's icon among the files it ships; a failure on the way, or
// an installation without that picture, leaves no default (the well is empty rather than
// offering to remove a picture it cannot show).
void VideoTitleOptions::loadPictureWells() {
    // open takes no arguments, so the setting's key, and for the logo the example picture, are put
    // into the well before the call.
    backWell->preferencesKey = kBackgroundFile;
    backWell->open();
    bugWell->preferencesKey = kLogoFile;
    try {
        const QFileInfo icon = encodedecode::programResource(QStringLiteral("Kelvara-Icon.png"));
        if (icon.isFile()) bugWell->exampleFile = icon;
    } catch (...) {
    }
    bugWell->open();
}

// Sliders store when the operator lets go of them (or moves them by keyboard or wheel), so
// that a change survives even when the program does not quit in order.
void VideoTitleOptions::bindHandlers() {
    // toggled is raised by setChecked as well as by a click, whenever the state really changes.
    const auto box = [this](QCheckBox* b, std::int64_t id, const char* name) {
        connect(b, &QCheckBox::toggled, this,
                [id, name](bool on) { catchAll(name, [&] { store(id, onOff(on)); }); });
    };
    box(spinLogoX, kSpinX, "VideoTitleOptions.spinLogoX.Action");
    box(spinLogoY, kSpinY, "VideoTitleOptions.spinLogoY.Action");
    box(spinLogoZ, kSpinZ, "VideoTitleOptions.spinLogoZ.Action");
    box(includeAlbum, kIncludeAlbum, "VideoTitleOptions.includeAlbum.Action");
    box(includeYear, kIncludeYear, "VideoTitleOptions.includeYear.Action");
    box(includeCoverArt, kIncludeCoverArt, "VideoTitleOptions.includeCoverArt.Action");
    // clicked, unlike toggled, is not raised by setChecked, so code can set this box without
    // running the overlay action.
    connect(OverlayOn, &QCheckBox::clicked, this,
            [this] { catchAll("VideoTitleOptions.OverlayOn.Action", [&] { overlayOnAction(); }); });

    // While the handle is held, valueChanged stores nothing and the release stores the final
    // value: a drag from 10 to 40 writes "40" once. Keys, the wheel and setValue leave the handle
    // up, so for them valueChanged does the storing.
    const auto slide = [this](ZuSlider* s, std::int64_t id) {
        connect(s, &QSlider::sliderReleased, this, [s, id] {
            catchAll("VideoTitleOptions.slider.Close",
                     [&] { store(id, QString::number(s->value())); });
        });
        connect(s, &QSlider::valueChanged, this, [s, id](int value) {
            if (!s->isSliderDown())
                catchAll("VideoTitleOptions.slider.Close",
                         [&] { store(id, QString::number(value)); });
        });
    };
    slide(spinLogoSpeed, kSpinSpeed);
    slide(duration, kDuration);
    slide(textSize, kTextSize);
    slide(textPosX, kTextPosX);
    slide(textPosY, kTextPosY);
    slide(logoSize, kLogoSize);
    slide(logoPosX, kLogoPosX);
    slide(logoPosY, kLogoPosY);
    // A second handler on the same signal, without the test for a held handle: the label follows
    // the drag while the storing waits.
    connect(duration, &QSlider::valueChanged, this, [this](int value) {
        catchAll("VideoTitleOptions.duration.ValueChanged", [&] {
            durationLabel->setText(QString::number(value) + QLatin1Char(' ') + TR::TRseconds());
        });
    });
    connect(textSize, &QSlider::valueChanged, this, [this](int value) {
        catchAll("VideoTitleOptions.textSize.ValueChanged", [&] {
            textSizeLabel->setText(QString::number(value) + QStringLiteral(" point"));
        });
    });

    // The index is -1 when the menu has no current row, as after clear(); that is no choice and is
    // not stored.
    const auto menu = [this](QComboBox* m, std::int64_t id, const char* name) {
        connect(m, &QComboBox::currentIndexChanged, this, [id, name](int index) {
            if (index >= 0) catchAll(name, [&] { store(id, QString::number(index)); });
        });
    };
    menu(animationStyle, kAnimation, "VideoTitleOptions.animationStyle.Change");
    menu(textAlign, kTextAlign, "VideoTitleOptions.textAlign.Change");
    menu(logoAlign, kLogoAlign, "VideoTitleOptions.logoAlign.Change");
    // Refilling the list is no choice of the operator: only a chosen row changes the font.
    connect(typefaceMenu, &QComboBox::activated, this, [this](int index) {
        catchAll("VideoTitleOptions.typefaceMenu.Change", [&] {
            if (index < 0) return;
            textFont = typefaceMenu->itemText(index);
            store(kTypeface, textFont);
        });
    });
    typefaceMenu->aboutToOpen = [this] { typefaceMenuMouseDown(); };

    connect(TextColorWell, &ColorWell::clicked, this,
            [this] { catchAll("VideoTitleOptions.TextColorUpdate", [&] { TextColorUpdate(); }); });
    // The panel is shared and names by its tag whose colour changed. The tag must stay equal to
    // the one TextColorUpdate opens the panel with; changes under other tags are ignored.
    connect(&MyNSColorPanel::instance(), &MyNSColorPanel::changedFor, this,
            [this](const QString& tag) {
                if (tag == QLatin1String("ambient"))
                    catchAll("VideoTitleOptions.TextColorUpdate", [&] { TextColorUpdate(); });
            });

    connect(Apply, &QPushButton::clicked, this,
            [this] { catchAll("VideoTitleOptions.Apply.Action", [&] { ApplyChanges(); }); });
    connect(OK, &QPushButton::clicked, this,
            [this] { catchAll("VideoTitleOptions.OK.Action", [&] { OK_Action(); }); });

    connect(&NowPlayingOverlayTimerFade, &QTimer::timeout, this, [this] {
        catchAll("VideoTitleOptions.NowPlayingOverlayTimerFade.Action", [&] { fadeTick(); });
    });
    connect(&NowPlayingOverlayTimerUpdate, &QTimer::timeout, this, [this] {
        catchAll("VideoTitleOptions.NowPlayingOverlayTimerUpdate.Action", [&] { pollTick(); });
    });
    // ApplyChanges starts this timer after handing the page to the view, so the script call comes
    // once the page has had time to load.
    connect(&previewDelay_, &QTimer::timeout, this, [this] {
        catchAll("VideoTitleOptions.ApplyChanges",
                 [&] { SendCommand(QStringLiteral("display();")); });
    });
}

// Writes each position whether it changed or not, which also covers a handle still held down. A
// new slider needs an entry here, in loadSettings and in bindHandlers, with the same id in all
// three.
void VideoTitleOptions::storeSliders() {
    for (auto [s, id] : {std::pair{spinLogoSpeed, kSpinSpeed},
                         {duration, kDuration},
                         {textSize, kTextSize},
                         {textPosX, kTextPosX},
                         {textPosY, kTextPosY},
                         {logoSize, kLogoSize},
                         {logoPosX, kLogoPosX},
                         {logoPosY, kLogoPosY}})
        store(id, QString::number(s->value()));
}

void VideoTitleOptions::typefaceMenuMouseDown() {
    if (typefaceMenu->count() != 1) return;
    // Refilling moves the current row several times; with the menu's signals blocked, no listener
    // takes those moves for a choice. textFont is only read here.
    const QSignalBlocker quiet(typefaceMenu);
    typefaceMenu->clear();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        typefaceMenu->addItem(family);
        // The comparison ignores case, so a stored "helvetica" still finds "Helvetica". The family
        // just added is the last row, hence count() - 1.
        if (family.compare(textFont, Qt::CaseInsensitive) == 0)
            typefaceMenu->setCurrentIndex(typefaceMenu->count() - 1);
    }
}

void VideoTitleOptions::drawSwatch() {
    const QSize size(TextColorWell->width() - 8, TextColorWell->height() - 8);
    QImage swatch(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary memory; without this the corners outside the rounded rectangle
    // would show it.
    swatch.fill(Qt::transparent);
    QPainter g(&swatch);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(textColor);
    g.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 4, 4);
    // Painting has to be finished before the image is copied and turned into a pixmap.
    g.end();
    textColorImage = swatch;
    TextColorWell->setPixmap(QPixmap::fromImage(swatch));
}

// The first click opens the shared panel on the current colour; while the panel is up,
// each of its colours becomes the text colour at once.
void VideoTitleOptions::TextColorUpdate() {
    MyNSColorPanel& panel = MyNSColorPanel::instance();
    // Both a click on the well and the panel's own change signal lead here. A hidden panel is
    // opened and the colour left as it is; a visible one gives its colour, which is shown and
    // stored.
    if (!panel.isVisible()) {
        panel.openFor(QStringLiteral("ambient"), TR::TRSelectAColor(), textColor);
        return;
    }
    textColor = panel.color();
    drawSwatch();
    store(kTextColor, colorText(textColor));
}

// The page is filled from the controls before the window fades, so OK takes in changes for which
// Apply was not pressed.
void VideoTitleOptions::OK_Action() {
    ApplyChanges();
    encodedecode::fadeMe(this, true);
}
