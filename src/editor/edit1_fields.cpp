// The change boxes of a multi-track edit tick themselves when their field changes; the
// category field is chosen in the category window, never typed; the swap button exchanges the
// title and the artist.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QPushButton>

#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "editor/edit1.h"
#include "library/seams/CategoryEditorUi.h"

void edit1::connectFields() {
    const std::pair<EditorField*, QCheckBox*> fields[] = {{artist1, mArtist1},
                                                          {artist2, mArtist2},
                                                          {album, mAlbum},
                                                          {catlist, mCatList},
                                                          {year, mYear},
                                                          {highestChart, mHighestChart},
                                                          {relatedArtist, mRelatedArtist},
                                                          {composer, mComposer},
                                                          {lyricist, mLyricist},
                                                          {publisher, mPublisher},
                                                          {recordID, mRecordID},
                                                          {playcount, mPlayCount},
                                                          {lastplayed, mLastPlayed}};
    for (auto [field, box] : fields)
        connect(field, &EditorField::TextChange, this, [this, box = box] { tick(box); });
    connect(notes, &EditorArea::TextChange, this, [this] { tick(mNotes); });
    const std::pair<QComboBox*, QCheckBox*> menus[] = {
        {popularity, mPoplarity}, {energyMood, mEnergyMood}, {vocalist, mVocalist}};
    for (auto [menu, box] : menus) {
        connect(menu, &QComboBox::currentIndexChanged, this, [this, menu = menu, box = box] {
            tick(box);
            menu->update();
        });
    }

    catlist->keyDown = [this](const QString& key) { return catlist_KeyDown(key); };
    catlist->mouseDown = [](int, int) { return true; };  // no caret, no selection
    connect(catlist, &EditorField::MouseEnter, this, [this] { catlist_MouseEnter(); });
    connect(catlist, &EditorField::MouseExit, this,
            [this] { catlist->setCursor(Qt::ArrowCursor); });
    connect(setcat, &QPushButton::clicked, this, [this] { setcat_click(); });
    swapta->pdf = QStringLiteral("iSwap");
    swapta->darkMode = true;
    connect(swapta, &ZuButtonMod::ZuButton::MouseUp, this,
            [this] { catchAll("edit1.swapta.MouseUp", [&] { swapta_MouseUp(); }); });
}

// Tab moves on; every other key opens the chooser and is swallowed, keys that type no
// character (function keys, Page Down) too.
bool edit1::catlist_KeyDown(const QString& key) {
    if (key == QStringLiteral("\t")) return false;
    setcat_click();
    return true;
}

void edit1::catlist_MouseEnter() {
    QString tip = catlist->text();
    tip.replace(u'/', u'\n');
    catlist->setToolTip(tip);
    catlist->setCursor(Qt::ArrowCursor);
}

// A cancelled chooser, or one the administrator login kept closed, leaves the field as it was.
void edit1::setcat_click() {
    catchAll("edit1.setcat_click", [&] {
        const QString chosen = Seam<CategoryEditorUi>::get().catdialog(QStringLiteral("Edit Media"),
                                                                       0, catlist->text());
        year->setFocus();
        if (chosen == QLatin1String("*cancel")) return;
        catlist->setText(chosen);
    });
}

void edit1::swapta_MouseUp() {
    const QString formerArtist = artist1->text();
    const QString formerTitle = title1->text();
    artist1->setText(formerTitle);
    title1->setText(formerArtist);
}
