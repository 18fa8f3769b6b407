#pragma once
// The program's dark palette for the life of a test (as the program always runs), and the
// check that a text colour reads on a background: their lightness lies well apart.
#include <QApplication>
#include <QColor>
#include <QPalette>

#include "app/DarkAppearance.h"

class DarkPalette {
  public:
    DarkPalette() : previous_(QApplication::palette()) {
        QApplication::setPalette(appearance::darkPalette());
    }
    ~DarkPalette() { QApplication::setPalette(previous_); }
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;

    static bool readsOn(const QColor& text, const QColor& background) {
        return std::abs(text.lightness() - background.lightness()) >= 100;
    }

  private:
    QPalette previous_;
};
