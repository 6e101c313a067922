#pragma once

// Inside the platform layer only: a frame's accelerator table as shortcuts of
// its window.

#include <QKeyCombination>
#include <vector>

#include "framework/ResourceModule.h"
#include "framework/qt/FrameWindow.h"

// The key combination of an accelerator; an empty combination for a key
// the toolkit has no name for.
QKeyCombination KeyCombinationOf(const AcceleratorEntry& entry);

// Each entry sends its command along the frame's route whenever the window is
// active, whether or not a handler exists, and highlights no menu.
void InstallAccelerators(CFrameWnd::Window& window, const std::vector<AcceleratorEntry>& table);
