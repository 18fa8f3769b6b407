#pragma once
// The main window's side of the program's own information: Help > Release Notes (after the
// product's site has answered a probe) and the logo, whose click shows the About box.
// Made once as a child of the window by `attach`. Main thread.
#include <QObject>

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

    // The site the probes connect to: the product's site over HTTPS, or where
    // `probeSiteAt` points the windows made from then on (tests).
    QString probeHost;
    quint16 probePort = 443;
    int probeMs = 5000;
    static void probeSiteAt(const QString& host, quint16 port);

  private:
    explicit FormHelp(form1& window);
    void Logo_MouseDown();
};
