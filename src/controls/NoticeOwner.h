#pragma once
// The window the program's own notices belong to: its main window, which lives in a higher
// area and is installed by the program through Seam. The default has none, and a notice
// then stands on its own.
#include "platform/Seam.h"

class QWidget;

class NoticeOwner {
  public:
    virtual ~NoticeOwner() = default;
    // The main window, or null before it is made and after it closed.
    virtual QWidget* noticeOwner() = 0;
};

class NoticeOwnerDefaults : public NoticeOwner {
  public:
    QWidget* noticeOwner() override { return nullptr; }
};
template <>
struct SeamDefault<NoticeOwner> {
    using type = NoticeOwnerDefaults;
};
