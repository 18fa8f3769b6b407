// The Help menu: the user guide, the update check and the release notes, then the items the
// original platform shows in its application menu (About, Check for Updates), which here
// stay at the end of the Help menu.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

constexpr const char* kHelp = "myHelpMenu";
constexpr MenuItemKind kApple = MenuItemKind::Apple;

const MenuItemRow kHelpRows[] = {
    {kHelp, "HelpOnlineManual", TR::TRKelvaraManual, nullptr, "", false},
    {kHelp, "HelpCheckForUpdates", TR::TRCheckForUpdates_ell, nullptr, "", true},
    {kHelp, "HelpReleaseNotes", TR::TRReleaseNotes, nullptr, "", true},
    {kHelp, "UntitledMenu1", nullptr, "-", nullptr, false},
    {kHelp, "AppleAboutKelvara", TR::TRAboutKelvara, nullptr, "", false, kApple},
    {kHelp, "AppleAboutKelvaraSeperator", nullptr, "-", nullptr, true, kApple},
    {kHelp, "AppleCheckForUpdates", TR::TRCheckForUpdates_ell, nullptr, "", true, kApple},
};

}  // namespace

std::span<const MenuItemRow> helpMenuRows() { return kHelpRows; }

}  // namespace menutables
