#pragma once
// The Qt application of the program. An exception that escapes an event handler is
// reported as "App.UnhandledException" and counts as handled, so the program goes on.
#include <QApplication>

class KelvaraApplication final : public QApplication {
  public:
    KelvaraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
