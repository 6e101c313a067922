/*
 * Shows one status pane as read-only static text. It holds a guarded pointer to the bar and the
 * pane's index, and asks the bar for the text and rectangle at every call, so it always follows
 * what the bar shows. Once the bar is destroyed the pointer reads null, and the methods give empty
 * text, an empty rectangle or no window. The text interface works over the pane's full text; the
 * character boxes are worked out from the bar's font, as the bar lays the text out when it paints.
 */
#include "framework/qt/StatusPaneAccessible.h"

#include <QWidget>
#include <QWindow>

#include "framework/CStatusBar.h"
#include "framework/qt/StatusBarWidget.h"

StatusPaneAccessible::StatusPaneAccessible(StatusBarWidget* bar, int index)
    : bar_(bar), index_(index) {}

QString StatusPaneAccessible::PaneText() const {
    return bar_ != nullptr ? bar_->PaneText(index_) : QString();
}

bool StatusPaneAccessible::isValid() const {
    // A pane dropped from the bar leaves its interface in the registry, but it reports itself
    // invalid once its index reaches the present pane count.
    return bar_ != nullptr && bar_->owner != nullptr && index_ < bar_->owner->GetCount();
}

QObject* StatusPaneAccessible::object() const {
    // With no object, the toolkit cannot find this interface through one; the bar reaches it
    // through its ids and it names its parent itself.
    return nullptr;
}

QWindow* StatusPaneAccessible::window() const {
    return bar_ != nullptr ? bar_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* StatusPaneAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* StatusPaneAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(bar_.data());
}

QAccessibleInterface* StatusPaneAccessible::child(int) const {
    return nullptr;
}

int StatusPaneAccessible::childCount() const {
    return 0;
}

int StatusPaneAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString StatusPaneAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? PaneText() : QString();
}

void StatusPaneAccessible::setText(QAccessible::Text, const QString&) {}

QRect StatusPaneAccessible::rect() const {
    if (bar_ == nullptr) return QRect();
    QRect pane = bar_->PaneRect(index_);
    // PaneRect is in the bar's coordinates and accessible rectangles are on the screen. A pane at
    // (10, 2) on a bar whose origin is at (100, 500) on screen gives (110, 502).
    return QRect(bar_->mapToGlobal(pane.topLeft()), pane.size());
}

QAccessible::Role StatusPaneAccessible::role() const {
    return QAccessible::StaticText;
}

QAccessible::State StatusPaneAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    // Matches the visibility change that the bar's interface raises when a pane's text empties or
    // fills.
    state.invisible = bar_ == nullptr || !bar_->isVisible() || PaneText().isEmpty();
    return state;
}

void* StatusPaneAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : nullptr;
}

void StatusPaneAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int StatusPaneAccessible::selectionCount() const {
    return 0;
}

void StatusPaneAccessible::addSelection(int, int) {}

void StatusPaneAccessible::removeSelection(int) {}

void StatusPaneAccessible::setSelection(int, int, int) {}

int StatusPaneAccessible::cursorPosition() const {
    return 0;
}

void StatusPaneAccessible::setCursorPosition(int) {}

QString StatusPaneAccessible::text(int startOffset, int endOffset) const {
    QString all = PaneText();
    // A negative end, or one past the text, means the end. For "Page 3", text(5, -1) gives "3".
    if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
    // Gives empty text when the start is negative or not before the end.
    if (startOffset < 0 || startOffset >= endOffset) return QString();
    return all.mid(startOffset, endOffset - startOffset);
}

int StatusPaneAccessible::characterCount() const {
    return static_cast<int>(PaneText().size());
}

// Where the bar draws the character: its text starts at the pane's left
// edge, in the bar's font, centred on the pane's height.
QRect StatusPaneAccessible::characterRect(int offset) const {
    QString all = PaneText();
    if (bar_ == nullptr || offset < 0 || offset >= all.size()) return QRect();
    QFontMetrics metrics = bar_->fontMetrics();
    // rect() is already on screen, so the character boxes are too.
    QRect pane = rect();
    int left =
        pane.left() + StatusBarWidget::kTextInset + metrics.horizontalAdvance(all.left(offset));
    // Centred as the bar draws it: with a pane 20 high and a font 14 high, the box starts 3 below
    // the pane's top.
    int top = pane.top() + (pane.height() - metrics.height()) / 2;
    return QRect(left, top, metrics.horizontalAdvance(all.at(offset)), metrics.height());
}

int StatusPaneAccessible::offsetAtPoint(const QPoint& point) const {
    QString all = PaneText();
    // Tries each character in turn; a point outside every box gives -1.
    for (int i = 0; i < all.size(); ++i)
        if (characterRect(i).contains(point)) return i;
    return -1;
}

void StatusPaneAccessible::scrollToSubstring(int, int) {}

// The whole text is one run with no attributes.
QString StatusPaneAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
