#pragma once
// The main window's side of the track editor: the editor window, made on first use; the edit
// command `form1.edit_click` (the Edit button, File > Edit Info... and the track menu's Edit)
// after the administration check; the edit-next step `form1.editNext`; and what the editor
// reaches of the main window (EditorHost): the shared preview state and its routing, the
// decks, the lists that Edit Next walks and what follows a save. Made once as a child of the
// window by `attach`, installed while it lives. Main thread.
#include <QObject>
#include <memory>

#include "editor/EditorHost.h"

class form1;
class edit1;
class ZuList;
class ZuListBox;

class FormEditor final : public QObject, public EditorHost {
    Q_OBJECT

  public:
    static FormEditor& attach(form1& window);
    static FormEditor* of(const form1& window);
    ~FormEditor() override;

    // The editor, made (hidden) on first use.
    edit1& editor();
    bool editorMade() const { return editor_ != nullptr; }
    // Whether the editor window is shown.
    bool editorOpen() const;

    // form1.edit_click: the editor on the main window's selected record, or its multiple
    // selection, once the administration check has passed.
    void edit_click();

    // EditorHost
    double eplay() override;
    void setEplay(double value) override;
    void previewToggle() override;
    void previewStopped() override;
    void setSplitMixPreviewMode(bool on) override;
    void mixerPanClick(bool redraw) override;
    PreviewRoute previewRoute() override;
    bool deckPlaysRecord(std::int64_t record) override;
    DeckLevel leftDeckLevel() override;
    bool sourceListHasNextRow() override;
    void editNext() override;
    double tapTempo(QWidget* parent) override;
    void showPlayHistory(std::int64_t record) override;
    bool hasPlayHistory() override;
    void recordsSaved(const std::vector<std::int64_t>& records) override;

  private:
    explicit FormEditor(form1& window);
    void registerMenuItems();
    // The list that holds the selection, by ksel (1 the library pane, 2 the playlist pane);
    // null for any other.
    ZuList* selectionList() const;
    ZuListBox* ambientList() const;

    form1& w_;
    std::unique_ptr<edit1> editor_;
};
