#pragma once
// The handlers of menu items by name: those of the application, answering whichever window
// is in front, and those of each window, answering while it is the front window. Names are
// matched without regard to letter case ("fileprint" answers FilePrint). A choice goes to
// the front window's handler first, then, when it has none or answers false, to the
// application's. The same registry runs the enabling routines of the front window and of
// the application before a menu opens or a shortcut is matched.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// Takes no argument; answers true when it has dealt with the choice.
using MenuHandler = std::function<bool()>;
// Enables, checks or retitles items through the menu bar's name index.
using MenuEnablingRoutine = std::function<void()>;

class MenuCommands final : public QObject {
  public:
    using FrontWindow = std::function<QWidget*()>;

    // The front window is the application's active window unless set otherwise.
    MenuCommands();
    void setFrontWindowForTesting(FrontWindow frontWindow) {
        frontWindow_ = std::move(frontWindow);
    }
    // The application's active window is the front window again.
    void resetFrontWindowForTesting() { frontWindow_ = &activeWindow; }
    // The top-level window in front, or null.
    QWidget* frontWindow() const;

    void addApplicationHandler(const QString& name, MenuHandler handler);
    // An application command that a window carries out (the main window's master volume, its
    // library tools): it answers whichever window is in front, for as long as `owner` lives,
    // and then answers false.
    void addApplicationHandler(const QString& name, QObject* owner, MenuHandler handler);
    void setApplicationEnabling(MenuEnablingRoutine routine) { appEnabling_ = std::move(routine); }
    bool hasApplicationEnabling() const { return bool(appEnabling_); }
    // A window's handlers and routine are forgotten when the window is destroyed.
    void addWindowHandler(QWidget* window, const QString& name, MenuHandler handler);
    void setWindowEnabling(QWidget* window, MenuEnablingRoutine routine);

    // Whether the front window or the application has a handler of that name.
    bool hasHandler(const QString& name) const;
    // Whether `window` (whether it is in front or not) or the application has one: for the
    // pop-up menus a window shows, whose choices run that window's handlers.
    bool hasHandler(const QWidget* window, const QString& name) const;
    // Runs the handlers of that name as described above; true when one dealt with it.
    bool dispatch(const QString& name);
    // Runs that window's handler, else the application's: for a command one of the window's
    // own controls or pop-up menus gives, which is that window's even when the window system
    // holds no window in front for a moment (a pop-up menu just closed).
    bool dispatchFor(const QWidget* window, const QString& name);
    // Whether that window has a handler of that name, and running it whichever window is in
    // front (a window acting for the main window, as the missing-files list does).
    bool hasWindowHandler(const QWidget* window, const QString& name) const;
    bool dispatchTo(const QWidget* window, const QString& name);
    // Runs the application's handler of that name alone, whichever window is in front.
    bool dispatchToApplication(const QString& name);
    // The front window's enabling routine, then the application's.
    void runEnablingRoutines();

  private:
    struct WindowCommands {
        QHash<QString, MenuHandler> handlers;
        MenuEnablingRoutine enabling;
    };
    WindowCommands& windowEntry(QWidget* window);
    const WindowCommands* frontCommands() const;
    static QString key(const QString& name) { return name.toCaseFolded(); }
    // Asked each time: a window held here could be deleted before the next choice.
    static QWidget* activeWindow();

    FrontWindow frontWindow_;
    QHash<QString, MenuHandler> appHandlers_;
    MenuEnablingRoutine appEnabling_;
    QHash<const QWidget*, WindowCommands> windows_;
};
