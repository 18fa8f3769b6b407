#pragma once
// The category editor and the rotation settings window, as the windows below the main
// window open them (the preferences, the log report, the event and track editors). By default
// there is no editor: the chooser answers "*cancel", which every caller takes as leaving
// things as they were, and the settings window shows nothing.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class CategoryEditorUi {
  public:
    virtual ~CategoryEditorUi() = default;

    // The category chooser in a mode ("Add Event", "Import", "Rules", "Logging", "Edit
    // Media", "Log", "playlist" or "" for the plain editor), for a record (0: none) with the
    // preset names joined by "/". Answers the chosen names joined by "/", the empty text for
    // none, or "*cancel" when the operator cancelled or the login was refused.
    virtual QString catdialog(const QString& mode, std::int64_t record, const QString& preset) = 0;
    // The rotation settings window, modal; returns once it is hidden again.
    virtual void categorySettingsDialog() = 0;
    // The category window hidden, when it was made (a track editor's cancel leaves none).
    virtual void hideEditor() = 0;
};

class CategoryEditorUiDefaults : public CategoryEditorUi {
  public:
    QString catdialog(const QString&, std::int64_t, const QString&) override {
        return QStringLiteral("*cancel");
    }
    void categorySettingsDialog() override {}
    void hideEditor() override {}
};
template <>
struct SeamDefault<CategoryEditorUi> {
    using type = CategoryEditorUiDefaults;
};
