/*
 * Puts the widgets of the two output pages into the preferences pages with the matching titles and
 * reloads each one whenever its page is shown. A filter object owned by the page watches for the
 * show event and calls the content's load through a guarded pointer, so a content destroyed before
 * its page is skipped.
 */
#include "preferences/OutputPagesPlacement.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "preferences/outputs/PlaybackTimingPage.h"

namespace prefs {
namespace {

// Loads its page's content whenever the page comes on screen.
class LoadWhenShown final : public QObject {
  public:
    LoadWhenShown(QWidget* page, std::function<void()> load)
        : QObject(page), load_(std::move(load)) {
        page->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) catchAll("zaRorur.TabPanel1.Change", [&] { load_(); });
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> load_;
};

template <typename Content>
void place(PreferencesWindow& window, const QString& title, Content* content) {
    QWidget* page = window.pageWidget(title);
    // Null content is normal while the output pages are not made; the preferences page is then
    // left as it was.
    if (page == nullptr || content == nullptr) return;
    // A widget holds one layout only, so an existing one is reused.
    auto* layout = page->layout() != nullptr ? page->layout() : new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);  // the page owns it from here on
    QPointer<Content> guarded(content);
    new LoadWhenShown(page, [guarded] {
        if (guarded) guarded->load();
    });
}

}  // namespace

void placeOutputPages(PreferencesWindow& window, OutputDevicesPage* devices,
                      PlaybackTimingPage* playback) {
    place(window, TR::TRI_ODevices(), devices);
    place(window, TR::TRPlayback(), playback);
}

}  // namespace prefs
