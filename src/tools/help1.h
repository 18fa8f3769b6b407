#pragma once
// The keyboard shortcuts window: the general shortcuts on the left, the mixer's keys and
// actions in two facing columns on the right, in the system's window and label colours. The keys
// are written as this platform types them (Ctrl for the Command key, Alt for Option, Super
// for Control). Return, Enter, Escape, Ctrl+. , Ctrl+W, a click on the window or OK close it;
// closing ends the window, and the next showing makes a fresh one.
#include <QDialog>
#include <QString>

#include "controls/SkinColor.h"

class QLabel;
class ZuPushButton;

class help1 final : public QDialog, public SkinColor::actionNotificationReceiver {
  public:
    help1();
    ~help1() override;

    // Makes the window (or takes the one open) and fades it in, centred on the main screen.
    static help1& showShortcuts();
    // The one open window, or null.
    static help1* existing();

    // A shortcut text in a Mac keyboard's key names as this platform's keys read:
    // "⌘-Option-/" -> "Ctrl+Alt+/", "Control-Option-Right" -> "Super+Alt+Right".
    static QString platformKeys(const QString& text);

    void PerformAction() override;

    QLabel* StaticText5() const { return general_; }
    QLabel* StaticText8() const { return mixerKeys_; }
    QLabel* StaticText9() const { return mixerActions_; }
    ZuPushButton* OK() const { return ok_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* heading_ = nullptr;
    QLabel* general_ = nullptr;
    QLabel* mixerHeading_ = nullptr;
    QLabel* mixerKeys_ = nullptr;
    QLabel* mixerActions_ = nullptr;
    ZuPushButton* ok_ = nullptr;
};
