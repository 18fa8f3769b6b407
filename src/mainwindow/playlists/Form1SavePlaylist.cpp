/*
 * Supplies the save window with the playlist or ambient list it saves, and shows its messages
 * through Qt. Everything about the main window is read at the moment of the question, so the
 * window always works on the current rows and names. After a save, playlistsChanged passes the
 * name on to the open playlists pane. Of the messages, sheet() returns at once, while box(),
 * askReplace() and csvFileName() hold the caller until the user has answered.
 */
#include "mainwindow/playlists/Form1SavePlaylist.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "playlists/files/savelist1.h"
#include "playlists/pane/loadlist1.h"

bool Form1SavePlaylistSource::adminAllows() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

bool Form1SavePlaylistSource::ambientShown() {
    const form1* w = form1::live();
    return w && w->currentViewRight.compare(QLatin1String("Ambient"), Qt::CaseInsensitive) == 0;
}

ZuListModel* Form1SavePlaylistSource::playlistRows() {
    form1* w = form1::live();
    return w && w->cPlaylist() ? w->cPlaylist()->list() : nullptr;
}

// Gives 0 both for an empty ambient list and when there is none.
int Form1SavePlaylistSource::ambientRowCount() {
    const form1* w = form1::live();
    return w && w->AmbientPlaylist ? w->AmbientPlaylist->avList()->rowCount() : 0;
}

// False means nothing was saved, whether the ambient list is missing or its own Save reported
// failure.
bool Form1SavePlaylistSource::saveAmbient(const QString& fileName) {
    form1* w = form1::live();
    return w && w->AmbientPlaylist && w->AmbientPlaylist->Save(fileName);
}

QString Form1SavePlaylistSource::paneName() {
    form1* w = form1::live();
    return w && w->cPlaylist() ? w->cPlaylist()->playlistName() : QString();
}

void Form1SavePlaylistSource::setPaneName(const QString& name) {
    if (form1* w = form1::live(); w && w->cPlaylist()) w->cPlaylist()->setPlaylistName(name);
}

bool Form1SavePlaylistSource::noDialogs() {
    const form1* w = form1::live();
    return w && w->nodialogs;
}

QString Form1SavePlaylistSource::playlistsFolder() { return ::playlistsFolder(); }

// While the left pane lists the saved playlists, the saved one shows at once, and a preview of
// it shows its new rows.
void Form1SavePlaylistSource::playlistsChanged(const QString& name) {
    form1* w = form1::live();
    if (!w || w->currentView.compare(QLatin1String("playlists"), Qt::CaseInsensitive) != 0) return;
    if (OpenPlaylistControl* pane = openPlaylists()) pane->savedPlaylistWritten(name);
}

void QtSavePlaylistMessages::sheet(QWidget* window, const QString& text, bool stop) {
    // The box lives on the heap because open() returns while it is still showing; a local one
    // would vanish at the end of this method. WA_DeleteOnClose frees it once it is closed.
    auto* box = new QMessageBox(stop ? QMessageBox::Critical : QMessageBox::Information, QString(),
                                text, QMessageBox::Ok, window);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(TR::TROK());
    box->open();
}

void QtSavePlaylistMessages::box(const QString& text) {
    // A local box is enough here, as exec() returns only after it has been closed.
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(TR::TROK());
    box.exec();
}

// For the name Morning the text starts with "Morning" in quotes, followed by the translated
// question.
bool QtSavePlaylistMessages::askReplace(QWidget* window, const QString& displayName) {
    QMessageBox box(
        QMessageBox::Question, QString(),
        u'"' + displayName + QLatin1String("\" ") + TR::TRalreadyExists_DoYouWantToReplaceIt_(),
        QMessageBox::Cancel, window);
    box.setInformativeText(TR::TRAPlaylistWithTheSameNameAlreadyExistsInThePlaylistsFolder_());
    QPushButton* replace = box.addButton(TR::TRReplace(), QMessageBox::AcceptRole);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
    // The pressed button is compared, not exec()'s result, since that is no standard value for a
    // button added with its own text. Cancel and closing the box both give false.
    return box.clickedButton() == replace;
}

QString QtSavePlaylistMessages::csvFileName(QWidget* window, const QString& suggested) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The desktop path is only the suggestion the dialog opens with. The result is an empty string
    // when the user cancels.
    return QFileDialog::getSaveFileName(window, QString(), QDir(desktop).filePath(suggested));
}

savelist1& savePlaylistWindow() {
    static Form1SavePlaylistSource source;
    static QtSavePlaylistMessages messages;
    // Only the pointer is static, so the window is never deleted and no widget destructor runs at
    // exit, after the application object may be gone. The source and the messages come first
    // because the window is built on them.
    static savelist1* window = new savelist1(source, messages);
    return *window;
}

void connectSavePlaylistButton(form1& window) {
    if (!window.save()) return;
    // The main window is the connection's context, so the connection ends with it. Call this once
    // per window: connecting again would run the dialog twice for one click.
    QObject::connect(window.save(), &ZuButtonMod::ZuButton::MouseUp, &window,
                     [] { catchAll("form1.save.MouseUp", [] { savePlaylistWindow().dialog(); }); });
}
