#pragma once
// The Advanced page: the start-up and interface check boxes that the window's opening loads
// from their stored settings (several stored inverted, "1" meaning off or hidden), each
// storing its setting again and applying it the moment it changes; the hide-buttons pair;
// the administration lock; the data folder's frame with its Change and Default buttons; and
// the button that opens the network settings.
#include <QObject>
#include <vector>

#include "core/SettingsIds.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace prefs {

class PreferencePage;

class AdvancedPage final : public QObject {
  public:
    explicit AdvancedPage(PreferencePage& page);

    // The opening's load, in its fixed order: a box loaded as checked runs its handler.
    // The administration lock follows its stored switch.
    void loadStoredSettings();
    // The page is shown: the frame shows the data folder in use.
    void pageShown();
    QCheckBox* box(const QString& name) const;

    QCheckBox* HideInterfaceButtons() const { return hideButtons_; }
    QCheckBox* enableMediaKeys() const { return mediaKeys_; }
    QCheckBox* enableAppleRemote() const { return appleRemote_; }
    QCheckBox* enableMP3Patch() const { return mp3Patch_; }
    QPushButton* HideInterfaceButtonsEditButt() const { return hideButtonsEdit_; }
    QFrame* Rectangle1() const { return frame_; }
    QLabel* setUserDataFolderPath() const { return folderPath_; }
    // Shows a data-folder text as dataFolderLabel writes it ("&&" for one "&").
    void showFolderPath(const QString& text);
    QPushButton* UserDataChange() const { return folderChange_; }
    QPushButton* UserDataReset() const { return folderReset_; }
    QPushButton* networksetbutt() const { return network_; }

    // "Default": the default data folder from the next start, unless it is in use already.
    void UserDataReset_Action();
    // The program quits: the media keys stop acting (their setting stays as it is).
    void closeAtQuit();

  private:
    enum class Form { OnIsOne, OffIsPositive, HiddenIsOne, HiddenIsOneOrNothing };
    struct Option {
        QCheckBox* box;
        SettingsIds::Id id;
        Form form;
    };
    void makeOptions(PreferencePage& page);
    void makeHideButtons(PreferencePage& page);
    void makeMediaKeys(PreferencePage& page);
    void makeRemoteAndEngine(PreferencePage& page);
    void makeDataFolder(PreferencePage& page);
    static void applyOption(SettingsIds::Id id, bool checked);
    static bool checkedFor(const QString& stored, Form form);
    static QString storedFor(bool checked, Form form);

    std::vector<Option> options_;  // in the order of the load
    bool loading_ = false;         // the opening's load is under way
    bool pressing_ = false;        // the operator's press on the lock is under way
    QCheckBox* hideButtons_ = nullptr;
    QCheckBox* mediaKeys_ = nullptr;
    QCheckBox* appleRemote_ = nullptr;
    QCheckBox* mp3Patch_ = nullptr;
    QPushButton* hideButtonsEdit_ = nullptr;
    QFrame* frame_ = nullptr;
    QLabel* folderPath_ = nullptr;
    QPushButton* folderChange_ = nullptr;
    QPushButton* folderReset_ = nullptr;
    QPushButton* network_ = nullptr;
};

// Whether the data folder is a default one: "Kelvara" or "Kelvara DJ" right in the user's
// Music folder.
bool isDefaultDataFolder(const QString& folder, const QString& musicFolder);

}  // namespace prefs
