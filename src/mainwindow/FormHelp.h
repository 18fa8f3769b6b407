#pragma once
// The main window's side of the program's own information: Help > Release Notes (after the
// product's site has answered a probe) and the logo, whose click shows the About box.
// Made once as a child of the window by `attach`. Main thread.
#include <QObject>
#include <functional>

#include "tools/ProductSite.h"

class form1;

class FormHelp final : public QObject {
    Q_OBJECT

  public:
    static FormHelp& attach(form1& window);

    // Help > Release Notes: offline, the alert says to go online; otherwise the site is
    // probed (a connection over HTTPS within 5 seconds, which never holds the window) and the
    // release notes of the running version open, or the alert says the site could not be
    // reached. Answers true: the command is handled.
    bool HelpReleaseNotes_Action();
    // The release notes page of the running version (the welcome form after an update).
    static void showReleaseNotes(bool welcome);

    // Probes the product's site over HTTPS (at the port its address names, if any) within 5
    // seconds; `done` follows on the main thread with the answer.
    static void probeSite(std::function<void(productsite::Reach)> done);

  private:
    explicit FormHelp(form1& window);
    void Logo_MouseDown();
};
