#pragma once
// The modal window that names the file an events list or a playlist schedule is saved
// under: the saved lists of the kind, the name field (":" becomes "-", at most 250
// characters), Save with the replace question, Cancel and Delete. A name that starts with
// "." or differs from a saved list only by letter case is refused. It writes nothing: the
// caller writes the returned file. Main thread.
#include <QString>

#include "controls/lists/SavedListDialog.h"

class QLineEdit;

namespace savedlists {

class listsSave final : public SavedListDialog {
  public:
    explicit listsSave(QWidget* parent);

    // The file for the accepted name ("/" written ":") in "Events" or "Playlists" of the
    // data folder, or the listed file that the list shows under that name; empty when
    // cancelled. `kind`: "events", "playlists" or "schedules". `ownFile`, when given, is the
    // file the suggested name stands for: accepted unchanged, the name saves to it wherever it
    // lies.
    static QString dialog(QWidget* parent, const QString& kind, const QString& suggested,
                          const QString& ownFile = {});

    // The save decision: alerts and stays open, or accepts and hides.
    void save_click();

    QLineEdit* listname() const { return listname_; }
    QPushButton* save() const { return save_; }
    QPushButton* cancel() const { return cancel_; }
    QString saveFile;

    // For tests: runs on the window once it is shown by `dialog`.
    static void setWhenShownForTesting(std::function<void(listsSave&)> step);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void listname_TextChange();
    bool files_KeyDown(QKeyEvent* event);
    QString targetFor(const QString& name) const;

    QString suggested_;
    QString ownFile_;
    QString rowFile_;  // while a double-clicked row is saved
    QLineEdit* listname_;
    QPushButton* save_;
    QPushButton* cancel_;
};

}  // namespace savedlists
