// The Edit menu. Its texts are literals, not looked up; every item waits for an enabling
// routine or the focused text field to enable it.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

constexpr const char* kEdit = "UntitledMenu12";

const MenuItemRow kEditRows[] = {
    {kEdit, "EditUndo", nullptr, "Undo", "Cmd+Z", false},
    {kEdit, "UntitledMenu13", nullptr, "-", nullptr, false},
    {kEdit, "EditCut", nullptr, "Cut", "Cmd+X", false},
    {kEdit, "EditCopy", nullptr, "Copy", "Cmd+C", false},
    {kEdit, "EditPaste", nullptr, "Paste", "Cmd+V", false},
    {kEdit, "EditClear", nullptr, "Clear", "", false},
    {kEdit, "EditSelectAll", nullptr, "Select All", "Cmd+A", false},
};

}  // namespace

std::span<const MenuItemRow> editMenuRows() { return kEditRows; }

}  // namespace menutables
