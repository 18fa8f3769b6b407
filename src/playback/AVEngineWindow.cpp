#include "playback/AVEngineWindow.h"

AVEngineWindow::AVEngineWindow(QWidget* parent) : QWidget(parent) {}

AVEngineWindow::~AVEngineWindow() = default;
