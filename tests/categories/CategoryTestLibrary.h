#pragma once
// A small library for the category window tests: categories with colours, schedules and
// rotations, and tracks that carry them; the settings store, the login answer and the
// rotation settings window's list as the library reaches them.
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "../library/RotationTestSupport.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "platform/Seam.h"

// Answers the administration login as told.
struct CategoriesLoginDouble : encodedecode::PreferencesServiceDefaults {
    bool grant = true;
    int asked = 0;
    bool isAdminModeElseShowLogin() override {
        ++asked;
        return grant;
    }
};

// The exclude lists and the rotation list of the rotation settings window.
struct CategoriesFieldsDouble : SchedulerCategoryUiDefaults {
    QString rules, logging;
    RotationListModel* rotation = nullptr;
    QString rulesExcludeCategories() override { return rules; }
    QString loggingExcludeCategories() override { return logging; }
    RotationListModel* rotationWindow() override { return rotation; }
};

class CategoriesTestBase {
  protected:
    CategoriesTestBase() {
        encodedecode::resetSettingsStoreForTesting();
        prefs_ = std::make_unique<ZuPreferences>(dir_.filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
        db.refreshStandIn = [] {};
        db.setCategories({"Jazz", "Pop", "Rock", "Soul"});
        for (std::int64_t c = 2; c <= db.catListCount(); ++c)
            db.reshuffleMode(c, QStringLiteral("Every 1 Rotation"));
        jazzRock = db.add(QStringLiteral("Ann"), QStringLiteral("Rock/Jazz"));
        rock = db.add(QStringLiteral("Bob"), QStringLiteral("Rock"));
        oldRock = db.add(QStringLiteral("Cy"), QStringLiteral("Gone/Rock"));
        pop = db.add(QStringLiteral("Dee"), QStringLiteral("Pop"));
        db.libraryChanged(false);
    }
    ~CategoriesTestBase() {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // The category list as names 2..count.
    QStringList categoryNames() {
        QStringList names;
        for (std::int64_t c = 2; c <= db.catListCount(); ++c) names.append(db.catList(c));
        return names;
    }
    // Runs `during` once the modal loop of `window` runs; hides the window afterwards when
    // `during` left it open, so a failed step never hangs the test.
    template <class Window>
    static void whenShown(Window& window, std::function<void()> during) {
        QTimer::singleShot(0, &window, [&window, during] {
            during();
            if (window.isVisible()) window.hide();
        });
    }

    QTemporaryDir dir_;
    std::unique_ptr<ZuPreferences> prefs_;
    RotationTestDb db;
    CategoriesLoginDouble login;
    ScopedSeam<encodedecode::PreferencesService> loginSeam{&login};
    CategoriesFieldsDouble fields;
    ScopedSeam<SchedulerCategoryUi> fieldsSeam{&fields};
    std::int64_t jazzRock = 0, rock = 0, oldRock = 0, pop = 0;
};
