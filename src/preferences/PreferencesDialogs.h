#pragma once
// The questions the preferences pages ask the operator: files and folders to pick, the
// category chooser, a caution alert and a pop-up menu. The desktop answers them with the
// toolkit's own dialogs; tests answer them from a script.
#include <QString>
#include <QStringList>

class QWidget;

class PreferencesDialogs {
  public:
    virtual ~PreferencesDialogs() = default;
    // An existing file; empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder) = 0;
    // A file to save under: the dialog opens in `folder` with `name` proposed, its two
    // buttons captioned as given; the chosen path, empty when cancelled.
    struct SaveRequest {
        QString title, folder, name, saveCaption, cancelCaption;
    };
    virtual QString saveFile(QWidget* parent, const SaveRequest& request) = 0;
    // A saved list of the kind ("events", "schedules", ...) from the list chooser; empty
    // when cancelled.
    virtual QString chooseList(QWidget* parent, const QString& kind, const QString& okCaption) = 0;
    // The file to save a list of the kind under, named in the list save dialog; empty when
    // cancelled. `ownFile`: the list's own file, which the suggested name accepted unchanged
    // saves to (empty for none).
    virtual QString saveListAs(QWidget* parent, const QString& kind, const QString& suggested,
                               const QString& ownFile) = 0;
    // A folder; empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title) = 0;
    // The category window in its "Rules" or "Logging" mode, starting from the names marked
    // now ("/"-separated): the chosen names joined by "/", or "*cancel".
    virtual QString chooseCategories(QWidget* parent, const QString& mode,
                                     const QString& current) = 0;
    // A caution alert with one button; returns when it is dismissed.
    virtual void caution(QWidget* parent, const QString& title, const QString& message,
                         const QString& explanation) = 0;
    // A question with two buttons, the first the default: the caption of the one chosen.
    virtual QString ask(QWidget* parent, const QString& message, const QString& explanation,
                        const QString& defaultButton, const QString& otherButton) = 0;
    // A menu of the items popped up at the pointer; the chosen item, or empty.
    virtual QString popupMenu(QWidget* parent, const QStringList& items) = 0;
};

// The toolkit's dialogs, and the category window (CategoryEditorUi) as the chooser.
class DesktopPreferencesDialogs final : public PreferencesDialogs {
  public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder) override;
    QString saveFile(QWidget* parent, const SaveRequest& request) override;
    QString chooseList(QWidget* parent, const QString& kind, const QString& okCaption) override;
    QString saveListAs(QWidget* parent, const QString& kind, const QString& suggested,
                       const QString& ownFile) override;
    QString chooseFolder(QWidget* parent, const QString& title) override;
    QString chooseCategories(QWidget* parent, const QString& mode, const QString& current) override;
    void caution(QWidget* parent, const QString& title, const QString& message,
                 const QString& explanation) override;
    QString ask(QWidget* parent, const QString& message, const QString& explanation,
                const QString& defaultButton, const QString& otherButton) override;
    QString popupMenu(QWidget* parent, const QStringList& items) override;
};
