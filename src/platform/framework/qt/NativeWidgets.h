#pragma once

// Inside the platform layer only: the toolkit widgets behind its windows.

class QWidget;
class CFrameWnd;
class CScrollView;
class CStatusBar;
class ChildWindow;

QWidget* NativeWidget(const CFrameWnd* frame);
QWidget* NativeWidget(const CScrollView* view);
QWidget* NativeWidget(const CStatusBar* bar);
QWidget* NativeWidget(const ChildWindow* control);
