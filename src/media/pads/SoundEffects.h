#pragma once
// The sound-effects window "Hot Keys": the program's sound-effect pads, the library tracks of
// one chosen category, one per row of its list (title, hot key, and the record number in a
// hidden third column). A pad plays on the sound-effects player (player index 6, the hot-key
// output "outHot") by the Play button, a double click, Return or its hot key; only one pad
// sounds at a time. Pads are added by dropping tracks on the list, which files them under the
// chosen category; each pad's hot key lives in the main window's hot-key dictionary and is
// stored with its track (field 54 of the library and tag 54 of the file).
//
// One window for the program's run, made hidden by the main window's start-up; ViewToggle
// shows and hides it, and closing it only hides it until the program quits. Pads keep
// playing by their hot keys while it is hidden.
//
// The default item of the category pop-up is shown in the user's language, but the category
// it stands for is always named "Sound Effects": pads stay pads when the language changes.
//
// The handlers are split by concern: SoundEffects.cpp (the window, its knob, sorting and the
// toggle), SoundEffects_list.cpp (the category pop-up and the refill), SoundEffects_play.cpp
// (playing and the list's keys), SoundEffects_hotkeys.cpp (Set Key and Enable Hot Keys) and
// SoundEffects_drop.cpp (adding pads by drag and drop). Main thread only.
#include <QHash>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/SkinColor.h"
#include "media/pads/PadCategoryPopup.h"

class PadListBox;
class PadPlayer;
class QCheckBox;
class QMimeData;
class SoundEffectsHost;
class ZuKnob;
namespace SkinColor {
class ZuLabelColor;
}
class ZuPushButton;
class zuDb;

class SoundEffects final : public QWidget, public SkinColor::actionNotificationReceiver {
    Q_OBJECT

  public:
    using Index = std::int64_t;
    // The Set Key sheet: the key text, "none" or "cancel" (setKey::dialog by default).
    using KeyAsker = std::function<QString(QWidget* parent)>;

    SoundEffects(SoundEffectsHost& host, PadPlayer& player, zuDb& library,
                 QWidget* parent = nullptr);
    ~SoundEffects() override;

    // ---- The controls ----
    ZuPushButton* PlayButt() const { return playButt_; }
    ZuPushButton* CloseButton() const { return closeButton_; }
    ZuPushButton* setkeybutt() const { return setkeybutt_; }
    QCheckBox* hotKeysEnabled() const { return hotKeysEnabled_; }
    PadListBox* ListBox1() const { return list_; }
    QComboBox* Category() const { return category_; }
    ZuKnob* vol() const { return vol_; }

    // ---- Shared state ----
    Index curPlayRec = 0;           // the pad last started; 0 none
    Index duration = 0;             // the last open's whole seconds, or its negative error code
    QHash<Index, int> listRecords;  // record -> its row in the pad list
    bool sortcolumnResetKeys = false;
    KeyAsker askKey;

    // ---- Entry points for the rest of the program ----
    // Shows the window when the toggle last hid it (or never showed it), else hides it.
    void ViewToggle();
    bool toggledOn() const { return on_; }
    // Starts, restarts (Shift held) or stops the pad of the record; 0 stops.
    void play(Index record);
    // The category pop-up rebuilt and the list refilled for the category chosen before.
    void RefreshList();
    // The main loop's once-a-second check: a pad that ended by itself is cleared, and one whose
    // file gave out as it played (its data stopped decoding, or gave no sound from its cue-in)
    // is told once in the report window.
    void checkPadEnded();
    // The program quits: the close goes ahead and the volume and frame are stored.
    void closeForQuit();

    // ---- Handlers (public for the door and the tests) ----
    void RebuildCatList();
    void Category_Change();
    void PlayButt_MouseUp();
    void CloseButton_MouseUp();
    void ListBox1_DoubleClick();
    bool ListBox1_KeyDown(const QString& key);
    void ListBox1_Change();
    bool ListBox1_HeaderPressed(int column);
    void ListBox1_DropObject(const QMimeData& data);
    void setkeybutt_MouseUp();
    void hotKeysEnabled_Action();
    void vol_ValueChanged();
    void PerformAction() override;

    // The record of a row (the number in column 2); 0 outside the list.
    Index rowRecord(int row) const;
    // The category the pop-up's chosen row names.
    QString padCategory() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The pop-up's first category row, after the default item and the spacer.
    static constexpr int kFirstCategoryRow = 2;
    // The category row of that name (the one written alike, else one ignoring case); the
    // default item for the empty name and for a name no row holds.
    int categoryRow(const QString& name) const;
    void buildControls();
    void buildButtons();
    void buildList();
    void registerMenuItems();
    void Open();
    bool CancelClose();
    void sortList();
    void rebuildListRecords();
    void writeKeyColumn(bool firstKeyWins);
    void padStopped();
    // The pad sounding has ended because its file gave out: told.
    bool tellIfItsFileGaveOut();
    // The shared alert with the explanation of a pad that could not open (`code` as the
    // player host's open returns it).
    void tellPlayError(Index code, Index record);
    bool removeSelectedPad();
    bool typeAhead(const QString& key);
    void refreshLibraryViews();
    void addPadRow(Index record);
    bool collectDropped(const QMimeData& data, std::vector<Index>& records);
    void setCaptionIfDiffers(const QString& caption);
    void giveKeyTo(Index record, const QString& key);
    void writeHotKeyTag(Index record);
    void focusList();

    SoundEffectsHost& host_;
    PadPlayer& player_;
    zuDb& library_;
    bool on_ = false;
    Index soundingRecord_ = 0;  // the record whose open the pad sounding took; 0 for none
    double startedAt_ = 0;      // the cue-in it started from, in seconds
    bool quitting_ = false;
    QString jumpmatch_;
    std::int64_t jumpmatchClear_ = 0;

    ZuPushButton* playButt_ = nullptr;
    ZuPushButton* closeButton_ = nullptr;
    ZuPushButton* setkeybutt_ = nullptr;
    SkinColor::ZuLabelColor* staticText4_ = nullptr;
    QCheckBox* hotKeysEnabled_ = nullptr;
    SkinColor::ZuLabelColor* staticText1_ = nullptr;
    SkinColor::ZuLabelColor* staticText3_ = nullptr;
    PadListBox* list_ = nullptr;
    SkinColor::ZuLabelColor* staticText2_ = nullptr;
    PadCategoryPopup* category_ = nullptr;
    ZuKnob* vol_ = nullptr;
};
