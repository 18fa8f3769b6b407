// The Help menu: the user guide, the keyboard shortcuts, the update check, the release notes,
// the FAQ, support mail and the product's site, then the items macOS shows
// in its application menu (About, Check for Updates, Full Screen, Preferences), which on
// this desktop stay at the end of the Help menu with the same handlers. There the second
// Check for Updates and its separator are built hidden: the Help menu's own item above does
// the same, and one menu should not list it twice.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

constexpr const char* kHelp = "myHelpMenu";
constexpr MenuItemKind kApple = MenuItemKind::Apple;

const MenuItemRow kHelpRows[] = {
    {kHelp, "HelpOnlineManual", TR::TRKelvaraManual, nullptr, "", false},
    {kHelp, "HelpKeyboardShortcuts", TR::TRKeyboardShortcuts, nullptr, "", true},
    {kHelp, "HelpCheckForUpdates", TR::TRCheckForUpdates_ell, nullptr, "", true},
    {kHelp, "HelpReleaseNotes", TR::TRReleaseNotes, nullptr, "", true},
    {kHelp, "UntitledMenu1", nullptr, "-", nullptr, false},
    {kHelp, "HelpKelvaraFAQ", TR::TRFAQ_online_, nullptr, "", true},
    {kHelp, "HelpTechSupport", TR::TRMailSupport, nullptr, "", false},
    // Built hidden: there is no store review on this desktop, and nothing shows it.
    {kHelp, "HelpReviewontheAppStore", nullptr, "Review on the App Store", "", true,
     MenuItemKind::Item, false},
    // The text is the product site's host name, set when the menu is built.
    {kHelp, "HelpVisitKelvara", nullptr, "", "", false},
    {kHelp, "AppleAboutKelvara", TR::TRAboutKelvara, nullptr, "", false, kApple},
    {kHelp, "AppleAboutKelvaraSeperator", nullptr, "-", nullptr, true, kApple},
    {kHelp, "AppleCheckForUpdates", TR::TRCheckForUpdates_ell, nullptr, "", true, kApple, false},
    {kHelp, "AppleCheckForUpdatesSeperator", nullptr, "-", nullptr, true, kApple, false},
    {kHelp, "AppleFullScreen", TR::TRFullScreen, nullptr, "Cmd+Control+F", false, kApple},
    {kHelp, "FilePreferences", TR::TRPreferences_ell, nullptr, "", true, MenuItemKind::Prefs},
};

}  // namespace

std::span<const MenuItemRow> helpMenuRows() { return kHelpRows; }

}  // namespace menutables
