#pragma once
// The closing steps of the main window's opening (form1_launch.cpp), added to the opening's
// step list after the window placement.
#include <cstdint>
#include <functional>

class form1;

using AddOpenStep = std::function<void(std::int64_t part, std::function<void()> body)>;

void addLaunchSteps(form1& window, const AddOpenStep& step);
