#pragma once
// The category windows of the main window: the category editor and the rotation settings
// window, made on first use. Made once as a child of the window by `attach`; while it lives
// it serves the windows below the main window (CategoryEditorUi), hands the library the
// rotation settings window's list, gives the editor the window (CategoryWindowHost) and the
// category browser its main window (CatBrowserHost), and answers
// the menu commands "FileEditCategories", "TrackEditCategories" and "PlaylistCategorySettings".
// Main thread.
#include <QObject>
#include <memory>

#include "categories/CatBrowserHost.h"
#include "categories/CategoryWindowHost.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/seams/SchedulerCategoryUi.h"

class form1;
class cat1;
class CategorySettings;

class FormCategories final : public QObject,
                             public CategoryEditorUi,
                             public CategoryWindowHost,
                             public CatBrowserHost {
    Q_OBJECT

  public:
    static FormCategories& attach(form1& window);
    static FormCategories* of(const form1& window);
    ~FormCategories() override;

    cat1& editor();
    // The category editor hidden, when it was made.
    void hideEditor() override;
    CategorySettings& settings();
    // The rotation settings window hidden, when it was made.
    void hideSettings();

    // The main window's Edit Categories: its selected tracks, or the plain editor.
    void editSelectedCategories();

    // CategoryEditorUi
    QString catdialog(const QString& mode, std::int64_t record, const QString& preset) override;
    void categorySettingsDialog() override;

    // CategoryWindowHost
    bool adminMode() override;
    void mainloop() override;
    int libraryCategory() override;
    void setLibraryCategory(int entry) override;
    void categoryRenamed(const QString& oldName, const QString& newName) override;
    void displaysongs(bool refresh) override;
    void redrawTrackLists(bool library, bool playlist) override;
    void displayCurrent() override;
    void useCategoryColors() override;

    // CatBrowserHost
    int catnum() override;
    void setCatnum(int catnum) override;
    bool matchAll() override;
    void setMatchAll(bool all) override;
    void showChoice() override;
    void closeBrowser() override;
    ZuListModel* selectionList() override;

  private:
    // The library's view of the scheduler and preferences fields: whatever was installed
    // before, with the rotation settings window's list added.
    class RotationWindowFields final : public SchedulerCategoryUi {
      public:
        RotationWindowFields(FormCategories& owner, SchedulerCategoryUi* before)
            : owner_(owner), before_(before) {}
        QString rulesExcludeCategories() override { return next().rulesExcludeCategories(); }
        void setRulesExcludeCategories(const QString& t) override {
            next().setRulesExcludeCategories(t);
        }
        QString loggingExcludeCategories() override { return next().loggingExcludeCategories(); }
        void setLoggingExcludeCategories(const QString& t) override {
            next().setLoggingExcludeCategories(t);
        }
        int scheduleRowCount() override { return next().scheduleRowCount(); }
        QString scheduleCategory(int row) override { return next().scheduleCategory(row); }
        void setScheduleCategory(int row, const QString& name) override {
            next().setScheduleCategory(row, name);
        }
        bool schedulerPageShown() override { return next().schedulerPageShown(); }
        void scheduleCatRefresh() override { next().scheduleCatRefresh(); }
        void scheduleRefresh() override { next().scheduleRefresh(); }
        RotationListModel* rotationWindow() override;
        SchedulerCategoryUi* before() const { return before_; }

      private:
        SchedulerCategoryUi& next() {
            return before_ ? *before_ : Seam<SchedulerCategoryUi>::defaultObject();
        }
        FormCategories& owner_;
        SchedulerCategoryUi* before_;
    };

    explicit FormCategories(form1& window);
    // The preferences window (made when it was not yet).
    static QWidget* preferencesWindow();
    void registerMenuItems();
    void refreshPads();

    form1& w_;
    std::unique_ptr<cat1> editor_;
    std::unique_ptr<CategorySettings> settings_;
    std::unique_ptr<RotationWindowFields> fields_;
};
