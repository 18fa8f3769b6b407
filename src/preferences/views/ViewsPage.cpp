/*
 * Builds the controls of a preferences page and carries their changes into the settings store and
 * the lists. The constructor makes and connects the controls; loadStoredSettings() then selects
 * the current values, largely through the same change signals as the operator's choices, so that a
 * selection both stores and applies. Signal blockers mark the places where a selection must stay
 * silent. The list colours go another way: a swatch press or a report from the shared colour panel
 * enters updateColors(), which writes the theme colour and repaints. The reset moves the same
 * controls but writes the colours directly.
 */
#include "preferences/views/ViewsPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdlib>

#include "controls/MyNSColorPanel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"
#include "preferences/PreferencePage.h"
#include "preferences/views/ListColourBox.h"
#include "preferences/views/ListsLook.h"

namespace prefs {

namespace {

const QString kSystemDefault = QStringLiteral("System Default");
const QString kSystem = QStringLiteral("System");
const QStringList kSizes{"9",  "10", "11", "12", "13", "14", "16", "18",
                         "20", "22", "24", "26", "28", "30", "32"};
// An index into kSizes, so a size added before "14" moves it.
constexpr int kSizeAtCreation = 5;  // "14"

// Fetched at each use and not kept, since the main window installs its lists only while it lives.
ListsLook& lists() { return Seam<ListsLook>::get(); }

// A colour target of the page: the panel's prompt and the theme colour it sets.
struct Target {
    const char* word;
    const char* prompt;
    SkinColor::Color (*read)();
    void (*write)(SkinColor::Color);
};
// The order counts: makeColours() takes the entries by position for its swatches, while
// updateColors() finds them by their word, which is also the tag the panel carries.
const Target kTargets[] = {
    {"text", "Select a text color.", SkinColor::ListFontColor, SkinColor::setListFontColor},
    {"row", "Select a row color.", SkinColor::ListBarColor, SkinColor::setListBarColor},
    {"requests", "Select a requests color.", SkinColor::ListFontRequestColor,
     SkinColor::setListFontRequestColor},
};
const Target* targetOf(const QString& word) {
    for (const Target& t : kTargets)
        if (word == QLatin1String(t.word)) return &t;
    return nullptr;
}

// The position of a text is the mode itself: row 0, 1 or 2 is stored and handed to setRowMode() as
// it is.
QStringList rowModeTexts() {
    return {TR::TROneRow_default_(), TR::TRTwoRows_moreInfo_(), TR::TRThreeRows_mostInfo_()};
}

QLabel* smallRightLabel(PreferencePage& page, int index, const QString& text, QRect place) {
    QLabel* label = makeStext(page, index, text, place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(smallSystemFont());
    return label;
}

}  // namespace

// Filling comes before the base call, so the popup opens with the new rows. It happens once: the
// system row and the separator alone already bring count() to 2.
void ListFontMenu::showPopup() {
    catchAll("zaRorur.ListFont.MouseDown", [&] {
        if (count() == 1 && onPress) onPress();
    });
    QComboBox::showPopup();
}

ViewsPage::ViewsPage(PreferencePage& page) : QObject(&page) {
    makeMenus(page);
    makeColours(page);
    makeSwitches(page);
}

void ViewsPage::makeMenus(PreferencePage& page) {
    makeStext(page, 4, TR::TRFont(), {156, 20, 113, 20});
    makeStext(page, 5, TR::TRSize(), {373, 20, 95, 20});
    makeStext(page, 6, TR::TRLibraryRows_col(), {156, 87, 90, 20});
    makeStext(page, 14, TR::TRPlaylistRows_col(), {156, 122, 90, 20});
    font_ = page.make<ListFontMenu>("ListFont", {155, 44, 206, 20});
    font_->onPress = [this] { ListFont_MouseDown(); };
    size_ = page.make<QComboBox>("ListFontSize", {372, 44, 69, 20});
    size_->addItems(kSizes);
    size_->setCurrentIndex(kSizeAtCreation);
    rows_ = page.make<QComboBox>("displayrows", {245, 88, 196, 20});
    rows_->addItems(rowModeTexts());
    rowsPlist_ = page.make<QComboBox>("displayrowsPlist", {245, 123, 196, 20});
    rowsPlist_->addItems(rowModeTexts());
    // The size and rows menus are connected only now that they have their rows, because the first
    // row added to an empty QComboBox selects itself and would be stored as a choice. The font
    // menu is still empty here, so its first row, added in ListFont_Open(), does reach
    // ListFont_Change().
    connect(font_, &QComboBox::currentIndexChanged, this,
            [this] { catchAll("zaRorur.ListFont.Change", [&] { ListFont_Change(); }); });
    connect(size_, &QComboBox::currentIndexChanged, this,
            [this] { catchAll("zaRorur.ListFontSize.Change", [&] { ListFontSize_Change(); }); });
    const auto rowsChanged = [this](QComboBox* menu, TrackPane pane, SettingsIds::Id id) {
        connect(menu, &QComboBox::currentIndexChanged, this, [pane, id](int row) {
            catchAll(pane == TrackPane::Library ? "zaRorur.displayrows.Change"
                                                : "zaRorur.displayrowsPlist.Change",
                     [&] {
                         if (row < 0) return;
                         store(QString::number(row), id);
                         lists().setRowMode(pane, row);
                     });
        });
    };
    rowsChanged(rows_, TrackPane::Library, SettingsIds::LibraryRowDisplayMode);
    rowsChanged(rowsPlist_, TrackPane::Playlist, SettingsIds::PlaylistRowDisplayMode);
}

void ViewsPage::makeColours(PreferencePage& page) {
    smallRightLabel(page, 7, TR::TRTextColor_col(), {138, 173, 75, 18});
    smallRightLabel(page, 8, TR::TRRow_col(), {259, 173, 34, 18});
    smallRightLabel(page, 9, TR::TRRequests_col(), {335, 173, 62, 18});
    const auto box = [&](const char* name, QRect place, const Target& target) {
        auto* swatch = page.make<ListColourBox>(name, place);
        // A function and not a colour: the swatch asks the theme at each paint, so a repaint is
        // enough to show a new colour.
        swatch->colour = target.read;
        const QString word = QString::fromLatin1(target.word);
        swatch->pressed = [this, word] { updateColors(word); };
        return swatch;
    };
    textBox_ = box("ListFontColorBox", {217, 172, 40, 20}, kTargets[0]);
    rowBox_ = box("ListBarColorBox", {297, 172, 40, 20}, kTargets[1]);
    requestsBox_ = box("listRequestsColorBox", {401, 172, 40, 20}, kTargets[2]);
    reset_ = page.make<QPushButton>("ListReset", {233, 313, 130, 20});
    reset_->setText(TR::TRResetToDefault());
    // The option key is looked at when the click arrives; held down, it asks for random hues.
    connect(reset_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.ListReset.Action",
                 [&] { ListReset_Action(platform::HeldKeys::optionKey()); });
    });
    // The panel reports every change of its colour to the target it serves.
    connect(&MyNSColorPanel::instance(), &MyNSColorPanel::changedFor, this,
            [this](const QString& tag) {
                // The panel is shared, so a report may carry another window's tag. updateColors()
                // would answer such a tag by recolouring the windows, so it is dropped here.
                if (targetOf(tag)) updateColors(tag);
            });
}

void ViewsPage::makeSwitches(PreferencePage& page) {
    colorLabels_ = page.make<QCheckBox>("ListUseColorLabels", {156, 254, 302, 20});
    colorLabels_->setText(TR::TRUseFinder_sColorLabels());
    colorLabels_->setToolTip(TR::TRUseFinder_sColorLabels_help());  // its warning included
    catColors_ = page.make<QCheckBox>("ListUseCatColors", {156, 224, 159, 20});
    catColors_->setText(TR::TRUseCategoryColors());
    // Ticked before toggled is connected, so this starting state stores nothing.
    catColors_->setChecked(true);
    editCats_ = page.make<QPushButton>("editCatsButt", {318, 226, 50, 18});
    editCats_->setText(QStringLiteral("Edit..."));  // the same in every language
    editCats_->setFont(smallSystemFont());
    connect(colorLabels_, &QCheckBox::toggled, this, [this](bool on) {
        catchAll("zaRorur.ListUseColorLabels.Action", [&] { ListUseColorLabels_Action(on); });
    });
    connect(catColors_, &QCheckBox::toggled, this, [this](bool on) {
        catchAll("zaRorur.ListUseCatColors.Action", [&] { ListUseCatColors_Action(on); });
    });
    connect(editCats_, &QPushButton::clicked, this, [] {
        catchAll("zaRorur.editCatsButt.Action",
                 [] { Seam<CategoryEditorUi>::get().catdialog(QString(), 0, QString()); });
    });
}

void ViewsPage::loadStoredSettings() {
    ListFont_Open();
    ListFontSize_Open();
    {
        // The rows menus show the lists' rows; the lists already have them.
        const QSignalBlocker quietRows(rows_);
        const QSignalBlocker quietPlist(rowsPlist_);
        // A mode outside 0 to 2 shows as the nearest row, 3 as row 2 for example; with the signals
        // blocked the list and the stored setting keep their own value.
        rows_->setCurrentIndex(std::clamp(lists().rowMode(TrackPane::Library), 0, 2));
        rowsPlist_->setCurrentIndex(std::clamp(lists().rowMode(TrackPane::Playlist), 0, 2));
    }
    // "1.1" alone means on; nothing stored means category colours on.
    colorLabels_->setChecked(stored(SettingsIds::ColorLabelsInLists) == QStringLiteral("1.1"));
    // The box starts ticked, so only a stored text other than "1" changes it and runs
    // ListUseCatColors_Action().
    const QString catColors = stored(SettingsIds::CategoryColorsInLists);
    catColors_->setChecked(catColors.isEmpty() || catColors == QStringLiteral("1"));
    // The library's flags equal the boxes also where a box kept its value.
    if (zuDbMod::hasZuData()) {
        zuDbMod::zuData().useFinderColorLabels(colorLabels_->isChecked());
        zuDbMod::zuData().useCategoryColors(catColors_->isChecked());
    }
}

void ViewsPage::pageShown() {
    const int mode = lists().rowMode(TrackPane::Library);
    // The signals are not blocked here: a mode that differs from the menu's is stored and set on
    // the library list again through the change handler. A mode out of range leaves the menu as it
    // is.
    if (mode >= 0 && mode <= 2 && rows_->currentIndex() != mode) rows_->setCurrentIndex(mode);
}

// Meant to run once, on the empty menu. The added row selects itself, which stores and applies the
// font through ListFont_Change(); a second call would add a second row, and ListFont_MouseDown()
// fills the menu only while it has exactly one.
void ViewsPage::ListFont_Open() {
    const QString face = lists().listFontFace();
    font_->addItem(face.compare(kSystem, Qt::CaseInsensitive) == 0 ? kSystemDefault : face);
    font_->setCurrentIndex(0);
}

void ViewsPage::ListFont_MouseDown() {
    if (font_->count() != 1) return;
    const QSignalBlocker quiet(font_);  // the same font stays selected: no change
    font_->clear();
    font_->addItem(kSystemDefault);
    font_->insertSeparator(1);
    QString wanted = lists().listFontFace();
    if (wanted.compare(kSystem, Qt::CaseInsensitive) == 0) {
        font_->setCurrentIndex(0);
        wanted = QStringLiteral("__system");  // no installed font bears it
    }
    const QStringList families = QFontDatabase::families();
    for (int i = 0; i < families.size(); ++i) {
        font_->addItem(families[i]);
        // Rows 0 and 1 are the system entry and the separator, so family 0 stands at row 2.
        if (families[i].compare(wanted, Qt::CaseInsensitive) == 0) font_->setCurrentIndex(i + 2);
    }
}

// The menu's wording stays out of the store: "System Default" becomes "System", the word
// listFont() recognises. An empty text, as when no row is selected, changes nothing.
void ViewsPage::ListFont_Change() {
    QString face = font_->currentText();
    if (face.isEmpty()) return;
    if (face == kSystemDefault) face = kSystem;
    store(face, SettingsIds::ListFont);
    lists().setListFont(face);
    lists().resizeFloatingScrollbars();
}

void ViewsPage::ListFontSize_Open() {
    const QString current = QString::number(lists().listFontSize());
    const int row = size_->findText(current);
    if (row < 0) return;  // a size the menu does not offer leaves "14"
    // Selecting the row already selected emits nothing, so size 14 (row 5) is applied directly,
    // while 13 (row 4) goes through ListFontSize_Change() and is stored as well.
    if (row == size_->currentIndex()) {
        // The row selected at creation is the lists' size: the list boxes take it too.
        applyTextSize(current.toInt());
        return;
    }
    size_->setCurrentIndex(row);
}

void ViewsPage::ListFontSize_Change() {
    const QString text = size_->currentText();
    if (text.isEmpty()) return;
    store(text, SettingsIds::ListFontSize);
    applyTextSize(static_cast<int>(text.toDouble()));
}

// The height depends on the face as well as the size, so it is measured in the library list's
// font. For size 13 and a measured height of 16, the full row is 20, the compact size 11, its row
// 11 + 5 = 16 and the category offset 15.
void ViewsPage::applyTextSize(int size) {
    const double height = measuredTextHeight(lists().listFontFace(), size);
    lists().setListTextSize(listTextSizesFor(size, height));
}

void ViewsPage::ListUseColorLabels_Action(bool on) {
    // On must be stored as exactly "1.1", since loadStoredSettings() takes any other text as off.
    store(on ? QStringLiteral("1.1") : QStringLiteral("0"), SettingsIds::ColorLabelsInLists);
    if (zuDbMod::hasZuData()) zuDbMod::zuData().useFinderColorLabels(on);
    lists().redrawTrackLists();
}

void ViewsPage::ListUseCatColors_Action(bool on) {
    store(onOff(on), SettingsIds::CategoryColorsInLists);
    // The flag is set before the redraws, so that what they draw can follow the new choice.
    if (zuDbMod::hasZuData()) zuDbMod::zuData().useCategoryColors(on);
    lists().redrawTrackLists();
    lists().repaintCategoryList();
}

// The panel's state decides the way through. Hidden, it is opened on the target's present colour
// and nothing is written. Visible but bound to another target, it is bound to this one first and
// the method goes on. Visible and already bound, its colour is taken straight away, which is the
// path of a drag.
void ViewsPage::updateColors(QString target) {
    catchAll("zaRorur.updateColors", [&] {
        MyNSColorPanel& panel = MyNSColorPanel::instance();
        // Clearing the binding makes the target differ from it, so an open panel goes through the
        // binding branch and loads the theme's colour anew. For another window's target the branch
        // below puts the binding back.
        if (target == QStringLiteral("refresh")) {
            target = panel.callBack;
            panel.callBack.clear();
        }
        const Target* t = targetOf(target);
        if (t == nullptr) {
            // The panel serves another window: no list colour changes, the windows are
            // recoloured and that window's colour is left alone.
            panel.callBack = target;
            updateColorsRefresh();
            return;
        }
        if (target != panel.callBack) {
            warnedHardToRead_ = false;
            if (!panel.isVisible()) {
                panel.openFor(target, QString::fromLatin1(t->prompt),
                              SkinColor::toQColor(t->read()));
                return;  // the first colour is applied when the operator changes it
            }
            panel.callBack = target;
            panel.dialog()->setWindowTitle(QString::fromLatin1(t->prompt));
            // The target's own colour is loaded before the panel's colour is read below, or the
            // previous target's colour would be written to this one. The blocker keeps the dialog
            // from announcing that load as a change.
            const QSignalBlocker quiet(panel.dialog());
            panel.dialog()->setCurrentColor(SkinColor::toQColor(t->read()));
        } else if (!panel.isVisible()) {
            panel.openFor(target, QString::fromLatin1(t->prompt), SkinColor::toQColor(t->read()));
            return;
        }
        const SkinColor::Color picked = SkinColor::fromQColor(panel.color());
        t->write(picked);
        updateColorsRefresh();
        warnWhenHardToRead(target, picked);
    });
}

void ViewsPage::warnWhenHardToRead(const QString& target, SkinColor::Color picked) {
    // A row colour is compared with the text colour only, not with the requests colour; a text or
    // requests colour is compared with the row colour.
    const SkinColor::Color other =
        target == QStringLiteral("row") ? SkinColor::ListFontColor() : SkinColor::ListBarColor();
    if (warnedHardToRead_ || !coloursTooClose(picked, other)) return;
    // Once for each binding of the panel: it reports every step while the operator drags.
    warnedHardToRead_ = true;
    Seam<encodedecode::DialogService>::get().OKDialogSheet(
        textBox_->window(),
        TR::TRYouveSetTheFontColorVeryCloseToTheCurrentBarColor_ThisWillMakeItHardToRead_());
}

void ViewsPage::updateColorsRefresh() {
    // repaint() draws at once instead of waiting for the event loop, so the swatches keep up with
    // a drag in the panel.
    textBox_->repaint();
    rowBox_->repaint();
    requestsBox_->repaint();
    lists().recolourWindows();
}

void ViewsPage::ListReset_Action(bool randomHues) {
    {
        // The system font, whether or not the menu has been filled. A menu not yet filled
        // keeps its single row, now the system font's, so that its first press still fills it
        // with every installed font.
        int row = font_->findText(kSystemDefault);
        if (row < 0 && font_->count() == 1) {
            const QSignalBlocker quiet(font_);
            font_->setItemText(0, kSystemDefault);
            ListFont_Change();
        } else {
            // Only a menu that is still empty gets here, as a filled one has the system row. The
            // inserted row becomes the current one silently, so the test below then runs
            // ListFont_Change() directly.
            if (row < 0) {
                const QSignalBlocker quiet(font_);
                font_->insertItem(0, kSystemDefault);
                row = 0;
            }
            // Selecting the current row would emit nothing, so the change is run by hand;
            // otherwise the selection runs it. Either way the font is stored and applied once.
            if (font_->currentIndex() == row)
                ListFont_Change();
            else
                font_->setCurrentIndex(row);
        }
    }
    // The default is 13, as in ListsLookDefaults, and not the "14" the menu is created with.
    size_->setCurrentIndex(size_->findText(QStringLiteral("13")));
    rows_->setCurrentIndex(0);
    rowsPlist_->setCurrentIndex(0);
    if (randomHues) {
        QRandomGenerator random(QRandomGenerator::system()->generate());
        const double barHue = random.generateDouble();
        const double fontHue = random.generateDouble();
        // The hues are independent and may coincide; the brightness keeps the two apart. In HSV
        // the strongest channel equals the value, so the row colour stays at about 77 of 255 or
        // below while the text has a channel at 255.
        SkinColor::setListBarColor(SkinColor::hsv(barHue, 1.0, 0.3));
        SkinColor::setListFontColor(SkinColor::hsv(fontHue, 1.0, 1.0));
    } else {
        SkinColor::setListBarColor(SkinColor::rgb(25, 37, 70));
        SkinColor::setListFontColor(SkinColor::rgb(178, 183, 194));
    }
    SkinColor::setListFontRequestColor(SkinColor::rgb(50, 255, 50));
    catColors_->setChecked(true);
    colorLabels_->setChecked(false);
    updateColorsRefresh();
    lists().resizeFloatingScrollbars();
    // The colours were written without the panel, so an open one still holds the old colour and
    // has to load the new one.
    if (MyNSColorPanel::instance().isVisible()) updateColors(QStringLiteral("refresh"));
}

// One channel 75 or more apart is enough to pass. The default requests colour (50, 255, 50)
// differs from the default row colour (25, 37, 70) by only 25 in red and 20 in blue, but by 218 in
// green, so the result is false.
bool coloursTooClose(SkinColor::Color a, SkinColor::Color b) {
    return std::abs(SkinColor::redOf(a) - SkinColor::redOf(b)) < 75 &&
           std::abs(SkinColor::greenOf(a) - SkinColor::greenOf(b)) < 75 &&
           std::abs(SkinColor::blueOf(a) - SkinColor::blueOf(b)) < 75;
}

}  // namespace prefs
