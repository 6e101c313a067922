/*
 * Wraps one toolkit widget as a child control that may belong to a status bar. Once the widget is
 * gone, every call does nothing or returns an empty or false result. JoinBar records the bar and
 * id and registers the control with the bar. DestroyWindow undoes both before deleting the widget,
 * and the destructor runs DestroyWindow.
 */
#include "framework/ChildWindow.h"

#include "framework/CStatusBar.h"
#include "framework/qt/ChildWidget.h"
#include "framework/qt/NativeWidgets.h"

QWidget* NativeWidget(const ChildWindow* control) {
    // Returns null for a null control and for a control whose widget has not been made.
    return control != nullptr ? control->native()->widget.data() : nullptr;
}

ChildWindow::ChildWindow() : native_(std::make_unique<Native>()) {}

ChildWindow::~ChildWindow() {
    DestroyWindow();
}

bool ChildWindow::IsCreated() const {
    return native_->widget != nullptr;
}

// There is no null check here, so the caller must pass a bar.
void ChildWindow::JoinBar(CStatusBar* parent, unsigned id) {
    parent_ = parent;
    id_ = id;
    parent->AddChild(this);
}

Rect ChildWindow::GetWindowRect() const {
    QWidget* widget = native_->widget;
    if (widget == nullptr) return Rect{};
    // The top-left is mapped to screen coordinates, so the rectangle does not depend on where the
    // bar sits inside its window.
    QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return Rect{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(),
                topLeft.y() + widget->height()};
}

void ChildWindow::MoveWindow(int x, int y, int width, int height, bool repaint) {
    QWidget* widget = native_->widget;
    if (widget == nullptr) return;
    widget->setGeometry(x, y, width, height);
    if (repaint && widget->isVisible()) widget->repaint();
}

void ChildWindow::ShowWindow(bool show) {
    if (native_->widget != nullptr) native_->widget->setVisible(show);
}

bool ChildWindow::IsWindowVisible() const {
    return native_->widget != nullptr && native_->widget->isVisible();
}

void ChildWindow::EnableWindow(bool enable) {
    if (native_->widget != nullptr) native_->widget->setEnabled(enable);
}

bool ChildWindow::IsWindowEnabled() const {
    return native_->widget != nullptr && native_->widget->isEnabled();
}

bool ChildWindow::DestroyWindow() {
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
        parent_ = nullptr;
    }
    QWidget* widget = native_->widget;
    // The widget is cleared before the delete, so nothing reading native_->widget during deletion
    // finds a half-deleted widget.
    native_->widget = nullptr;
    // Returns false when there was no widget; the bar link has been dropped all the same.
    if (widget == nullptr) return false;
    delete widget;
    return true;
}
