#pragma once
// The main window's side of the missing-files window: the full scan's list of missing
// tracks opens it (report2.showReport), and while the main window lives it serves the
// window's turns of the main loop, its selected record, its Edit and Show History items
// (the main window's own Track-menu handlers) and the refresh of the lists when it closes.
// Made once as a child of the window by `attach`. Main thread.
#include <QObject>

#include "logging/missing/MissingFilesHost.h"

class form1;

class FormMissingFiles final : public QObject, public missingfiles::MissingFilesHost {
    Q_OBJECT

  public:
    static FormMissingFiles& attach(form1& window);
    static FormMissingFiles* of(const form1& window);
    ~FormMissingFiles() override;

    // MissingFilesHost
    void mainloop() override;
    void setCurrentSelectedRecord(Index record) override;
    bool hasTrackCommand(const QString& command) override;
    void runTrackCommand(const QString& command) override;
    void refreshLists() override;
    void focusMainWindow() override;

  private:
    explicit FormMissingFiles(form1& window);
    form1& w_;
};
