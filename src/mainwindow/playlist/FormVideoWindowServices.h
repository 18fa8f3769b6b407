#pragma once
// The segue as the video window's keys reach it: whether Command-Space may segue, and the
// segue itself, so that the video window's keys segue like the main window's. Its other
// needs (decks, sound effects, menus, title overlay) keep the defaults until their owners
// answer them.
#include "playback/VideoWindowServices.h"

class form1;

class FormVideoWindowServices final : public VideoWindowServices {
  public:
    explicit FormVideoWindowServices(form1& window);
    ~FormVideoWindowServices() override;
    FormVideoWindowServices(const FormVideoWindowServices&) = delete;
    FormVideoWindowServices& operator=(const FormVideoWindowServices&) = delete;

    bool disableCommandSpaceSegue() override;
    void segway_click() override;

  private:
    form1& w_;
};
