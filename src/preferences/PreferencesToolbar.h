#pragma once
// The toolbar that pages the preferences window: eight page items in three groups (Playback,
// Devices, Views; Events, Scheduler, Rules, Logging; Advanced), parted by plain spaces. Each
// item's identifier and label is the page's title in the user's language, and its picture is
// the page's vector icon embossed in the colours of the present appearance. A click on an
// item opens its page, brings the window forward and redraws every item's picture, so the
// pictures follow an appearance change at the next click. Main thread only.
#include <QImage>
#include <QStringList>
#include <QToolBar>
#include <functional>

class QActionGroup;

namespace prefs {

class PreferencesToolbar : public QToolBar {
    Q_OBJECT
  public:
    // `showPage` opens the page of the given title.
    PreferencesToolbar(QWidget* window, std::function<void(const QString& page)> showPage);

    // The items in order: the page titles with "sep" for each space.
    static QStringList itemIdentifiers();
    // The items that show as the selected page, in their order.
    static QStringList selectableItemIdentifiers();
    // The picture of an item: its page's icon, embossed in the light or dark colours; an
    // identifier of no page gives an empty (transparent) picture.
    static QImage drawIcon(const QString& identifier, bool dark);
    static constexpr int kIconSide = 48;

    // The page items (checkable, one checked at a time), in toolbar order.
    QActionGroup* pages() const { return pages_; }
    QAction* item(const QString& identifier) const;
    // Redraws every item's picture for the present appearance.
    void refreshSelection();

  private:
    void itemAction(QAction* item);
    bool darkAppearance() const;

    QWidget* window_;
    std::function<void(const QString&)> showPage_;
    QActionGroup* pages_;
};

}  // namespace prefs
