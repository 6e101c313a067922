#pragma once

// Inside the platform layer only: an icon of the resource module.

#include <QIcon>

struct ResourceModule;

// The icon with this id, drawn from its SVG source at whatever size it is
// asked for. A null icon when the module has no icon of that id, or when its
// source is missing or not SVG the renderer can draw.
QIcon ResourceIcon(const ResourceModule& resources, int iconId);
