/*
 * Builds a row of checkable page actions and paints their icons. The page title is the key
 * throughout: it names the action, finds the icon in pageItems and is what showPage_ receives, so
 * the titles in itemIdentifiers and pageItems must agree. The constructor makes the actions and
 * then calls refreshSelection for their pictures; a click runs itemAction, which calls showPage_,
 * activates the window and repaints.
 */
#include "preferences/PreferencesToolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>

#include "controls/ZuButtonDrawing.h"
#include "controls/ZuIcons.h"
#include "core/CatchAll.h"
#include "core/TR.h"

namespace prefs {

namespace {

struct PageItem {
    QString title;
    const char* icon;
};

// The pages in the order the items' icons are matched.
std::vector<PageItem> pageItems() {
    return {{TR::TRViews(), "iViews"},         {TR::TRPlayback(), "iSegue"},
            {TR::TRI_ODevices(), "iPreview"},  {TR::TREvents(), "iEvents"},
            {TR::TRScheduler(), "iPlaylists"}, {TR::TRRules(), "iRules"},
            {TR::TRLogs(), "iHistory"},        {TR::TRAdvanced(), "iSettings"}};
}

// Marks a space in itemIdentifiers; the constructor tests for it before making an action, so
// spaces never join the page group.
const QString kSpace = QStringLiteral("sep");

// The embossing's edge, centre and face-mask colours by appearance.
struct EmbossColours {
    std::uint32_t edge, centre, face;
};
constexpr EmbossColours kLight{0x333333, 0x666666, 0x000000};
constexpr EmbossColours kDark{0x818181, 0xB1B1B1, 0x000000};

}  // namespace

QStringList PreferencesToolbar::itemIdentifiers() {
    return {TR::TRPlayback(),  TR::TRI_ODevices(), TR::TRViews(), kSpace, TR::TREvents(),
            TR::TRScheduler(), TR::TRRules(),      TR::TRLogs(),  kSpace, TR::TRAdvanced()};
}

QStringList PreferencesToolbar::selectableItemIdentifiers() {
    QStringList titles;
    for (const PageItem& page : pageItems()) titles << page.title;
    return titles;
}

QImage PreferencesToolbar::drawIcon(const QString& identifier, bool dark) {
    QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);
    for (const PageItem& page : pageItems()) {
        if (page.title != identifier) continue;
        // This painter ends with the loop body, so the icon is finished before DrawEmbossed reads
        // it below.
        QPainter p(&icon);
        ZuButtonMod::DrawPDF(p, ZuIcons::iconData(QString::fromLatin1(page.icon)), QString(), -1,
                             -1);
        break;
    }
    QImage result(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const EmbossColours c = dark ? kDark : kLight;
    QPainter p(&result);
    ZuButtonMod::DrawEmbossed(p, icon, c.edge, c.centre, c.face);
    return result;
}

PreferencesToolbar::PreferencesToolbar(QWidget* window,
                                       std::function<void(const QString&)> showPage)
    : QToolBar(window),
      window_(window),
      showPage_(std::move(showPage)),
      pages_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("MyToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Pictures are drawn 48 pixels a side and shown at 24, which leaves detail for high-density
    // screens.
    setIconSize(QSize(kIconSide / 2, kIconSide / 2));
    pages_->setExclusive(true);
    for (const QString& identifier : itemIdentifiers()) {
        if (identifier == kSpace) {
            // A plain space between the groups, not a separator line.
            auto* space = new QWidget(this);
            space->setFixedWidth(16);
            addWidget(space);
            continue;
        }
        QAction* action = addAction(identifier);
        action->setObjectName(identifier);
        action->setCheckable(true);
        pages_->addAction(action);
        // The triggered signal fires on a click but not on setChecked, so the window can check the
        // current page's action without opening the page again.
        connect(action, &QAction::triggered, this, [this, action] {
            catchAll("MyNSToolbarItemMBS.Action", [&] { itemAction(action); });
        });
    }
    refreshSelection();
}

QAction* PreferencesToolbar::item(const QString& identifier) const {
    // Spaces are outside the group and are never found. The match is case-sensitive, and the
    // caller must allow for null.
    for (QAction* action : pages_->actions())
        if (action->text() == identifier) return action;
    return nullptr;
}

bool PreferencesToolbar::darkAppearance() const {
    // Lightness runs from 0 to 255 and the split is at the middle: a window colour of #F0F0F0
    // gives 240, so light; #323232 gives 50, so dark.
    return palette().color(QPalette::Window).lightness() < 128;
}

void PreferencesToolbar::refreshSelection() {
    // Read once, so all pictures of one pass share the same colours.
    const bool dark = darkAppearance();
    for (QAction* action : pages_->actions())
        action->setIcon(QIcon(QPixmap::fromImage(drawIcon(action->text(), dark))));
}

// An item with a label opens its page; every click brings the window forward and redraws
// the pictures for the present appearance.
void PreferencesToolbar::itemAction(QAction* item) {
    if (!item->text().isEmpty() && showPage_) showPage_(item->text());
    if (window_) window_->activateWindow();
    refreshSelection();
}

}  // namespace prefs
