#include "app/menus/MenuCloseWindowCommand.h"

#include <QAction>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"

void MenuCloseWindowCommand::add(QWidget* window, std::function<bool()> close) {
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(window, QStringLiteral("FileCloseWindow"), std::move(close));
    commands.setWindowEnabling(window, [] {
        if (QAction* item = Menu::instance().item(QStringLiteral("FileCloseWindow")))
            item->setEnabled(true);
    });
}
