#pragma once

// Inside the platform layer only: a frame's menu bar made from its menu table.

#include "framework/ResourceModule.h"
#include "framework/qt/FrameWindow.h"

// Builds the menu bar into the window. Every item sends its command along the
// frame's route and shows its prompt while highlighted; the enabled state of
// the items is brought up to date each time a menu opens.
void BuildMenuBar(CFrameWnd::Window& window, const MenuTemplate& menu,
                  const ResourceModule& resources);
