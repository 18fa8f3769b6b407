#pragma once
// The Logging page: the server logging (the switch, the kind of server with its example
// address, the request method, the address template with its placeholders, the accounts),
// the custom page templates of the play log and the categories it ignores. Every change is
// stored at once; the passwords go to the desktop's Secret Service, never to the settings,
// and the field never shows them.
#include <QObject>
#include <QString>
#include <optional>

#include "core/SettingsIds.h"
#include "logging/server/ServerLoggingSource.h"
#include "platform/Seam.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PreferencesDialogs;

namespace prefs {

class PreferencePage;

// The server kinds' example addresses, in the order of the kind menu.
QString serverModeExample(int mode);
// The name proposed for the now-playing page's copy: "NowPlaying." and the text between the
// first and second dot of the template's file name.
QString nowPlayingCopyName(const QString& templateFile);

// While the page lives the sender and the play log read the server logging from its
// controls (ServerLoggingSource), so that what the operator sees is what is sent.
class LoggingPage final : public QObject, public ServerLoggingSource {
  public:
    LoggingPage(PreferencePage& page, PreferencesDialogs& dialogs);

    // Copies the stored settings in, as the main window's opening does (the passwords wait
    // for the page to be shown: they come from the keyring).
    void loadStoredSettings();
    // The page is shown: the ignore list as stored, and the passwords asked of the Secret
    // Service once; the field takes them when the answer comes (the window never waits).
    void pageShown();
    // The address, name and passwords are stored once more (the program quits: it waits for
    // the keyring to take what the operator typed).
    void storeFields();
    // Puts the placeholder of an insert-menu label into the address at the caret.
    void insertVariable(const QString& label);

    QCheckBox* LoggingShoutcastUpdate() const { return update_; }
    QComboBox* SendToURLMode() const { return mode_; }
    QComboBox* SendToUrlHTTPGetPost() const { return method_; }
    QPushButton* SendToUrlInsertVar() const { return insertVar_; }
    QPlainTextEdit* LoggingShoutcastURL() const { return url_; }
    QLineEdit* LoggingShoutcastUsername() const { return user_; }
    QLineEdit* LoggingShoutcastPassword() const { return password_; }
    QLabel* LoggingShoutcastURLlable() const { return urlLabel_; }
    QLabel* LoggingShoutcastNameLabel() const { return nameLabel_; }
    QLabel* LoggingShoutcastPasswordLable() const { return passwordLabel_; }
    QCheckBox* LoggingCustomhtml() const { return nowPlaying_; }
    QCheckBox* loggingCustomRecentlyPlayed() const { return recentlyPlayed_; }
    QCheckBox* loggingCustomComingUp() const { return comingUp_; }
    QPlainTextEdit* loggingExcludeCategories() const { return exclude_; }
    QPushButton* logExcludeCategoriesSet() const { return excludeSet_; }

    bool sheetVisible() const { return sheetVisible_; }

    serverlog::ServerLoggingSettings settings() override;
    std::optional<QString> passwords() override;
    // The sender refused the unedited example: the switch goes off as a click would.
    void switchOff() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeServerControls(PreferencePage& page);
    void makeLogControls(PreferencePage& page);
    void connectHandlers();

    void LoggingShoutcastUpdate_Action();
    void SendToURLMode_Change();
    void SendToUrlHTTPGetPost_Change();
    void SendToUrlInsertVar_MouseDown();
    void storeUrl();
    void storeUser();
    bool passwordToStore() const;
    void storePassword();
    void storePasswordAtQuit();
    void passwordStored(const QString& typed, const QString& before, bool stored,
                        const QString& error);
    void tellPasswordNotKept(const QString& error);
    // How long the quit waits for the keyring's thread to finish what it was given.
    static constexpr int kKeyringAtQuitMs = 10000;
    void LoggingCustomhtml_Action();
    void chooseNowPlayingCopyPlace(const QString& templateFile);
    void customTemplate_Action(QCheckBox* box, QString& templatePath, SettingsIds::Id id);
    void logExcludeCategoriesSet_Action();

    PreferencesDialogs& dialogs_;
    QCheckBox* update_ = nullptr;
    QComboBox* mode_ = nullptr;
    QComboBox* method_ = nullptr;
    QPushButton* insertVar_ = nullptr;
    QLabel* urlLabel_ = nullptr;
    QPlainTextEdit* url_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* nowPlaying_ = nullptr;
    QCheckBox* recentlyPlayed_ = nullptr;
    QCheckBox* comingUp_ = nullptr;
    QPlainTextEdit* exclude_ = nullptr;
    QPushButton* excludeSet_ = nullptr;
    // The passwords as the Secret Service last held them (or is storing); nothing is written
    // unless the field differs.
    QString keptPasswords_;
    // The text the keyring last refused, already told of.
    std::optional<QString> refusedPasswords_;
    bool passwordsAsked_ = false;
    bool passwordsRead_ = false;
    bool sheetVisible_ = false;
    ScopedSeam<ServerLoggingSource> sourceSeam_{this};
};

}  // namespace prefs
