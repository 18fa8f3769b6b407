#pragma once
// The web view that shows the title page inside the overlay window: loads the filled page as
// a text with a base address (the logs folder, so that relative addresses name files there)
// and evaluates script texts in it, ignoring their results and errors. Main thread only.
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

class TitlePageView {
  public:
    virtual ~TitlePageView() = default;
    // The widget to lay into the overlay window.
    virtual QWidget* widget() = 0;
    virtual void loadPage(const QString& html, const QUrl& base) = 0;
    virtual void runScript(const QString& script) = 0;
};

// Makes the view, parented to the overlay window.
using TitlePageViewFactory = std::function<std::unique_ptr<TitlePageView>(QWidget* parent)>;

// The program's view: a transparent Qt WebEngine view without access to remote addresses.
std::unique_ptr<TitlePageView> makeWebTitlePageView(QWidget* parent);
