#pragma once

// Inside the platform layer only: the toolkit widget behind a ChildWindow.

#include <QPointer>
#include <QWidget>

#include "framework/ChildWindow.h"

// The widget is a child of the bar's widget and goes with it, so the
// guarded pointer may read null while the control object lives on.
struct ChildWindow::Native {
    QPointer<QWidget> widget;
};
