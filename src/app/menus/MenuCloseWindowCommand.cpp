#include "app/menus/MenuCloseWindowCommand.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"

namespace {

const QString kItem = QStringLiteral("FileCloseWindow");

// The item's key typed into the window: a window that holds the program (a modal one) keeps
// the menu bar's shortcuts from matching, so the key arrives as a key press, and the window's
// own handler of the item closes it. While the window is not modal the shortcut takes the key
// first and this never sees it.
class CloseWindowKey final : public QObject {
  public:
    explicit CloseWindowKey(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const QAction* item = Menu::instance().item(kItem);
        if (!item || item->shortcut().isEmpty()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) != item->shortcut()) return false;
        return Menu::instance().commands().dispatchTo(window_, kItem);
    }

  private:
    QWidget* window_;
};

}  // namespace

void MenuCloseWindowCommand::add(QWidget* window, std::function<bool()> close) {
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(window, kItem, std::move(close));
    commands.setWindowEnabling(window, [] {
        if (QAction* item = Menu::instance().item(kItem)) item->setEnabled(true);
    });
    new CloseWindowKey(window);
}
