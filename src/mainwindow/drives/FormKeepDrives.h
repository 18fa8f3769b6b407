#pragma once
// The main window's keep-awake timer `KeepHDSpinning` and what switches it: the preference
// "Keep all drives spinning" (setting 3018), as stored at the opening and as the preferences
// window changes it, and the quit, which stops it and removes the files. Made once as a
// child of the window by `attach`; installed as the preference's switch while it lives.
#include <QObject>
#include <memory>

#include "mainwindow/drives/KeepDrivesAwake.h"
#include "platform/Seam.h"
#include "preferences/KeepDrivesSwitch.h"

class form1;

class FormKeepDrives final : public QObject, public KeepDrivesSwitch {
    Q_OBJECT

  public:
    // Made with the drives the program keeps awake (tests give their own).
    static FormKeepDrives& attach(
        form1& window, KeepDrivesAwake::Drives drives = KeepDrivesAwake::defaultDrives());
    static FormKeepDrives* of(const form1& window);

    // The timer's action: one tick of writes, unless the program starts up or the
    // preference is off.
    void KeepHDSpinning_Action();
    // The preference changed: the timer follows it; off after on removes the files.
    void keepAllDrivesSpinning(bool on) override;
    // The quit: a running timer stops and the files go.
    void stopForQuit();

    KeepDrivesAwake& job() { return job_; }

  private:
    FormKeepDrives(form1& window, KeepDrivesAwake::Drives drives);

    form1& w_;
    KeepDrivesAwake job_;
    bool on_ = false;
    bool wasOn_ = false;  // the preference was on at some time in this run
    ScopedSeam<KeepDrivesSwitch> switch_{this};
};
