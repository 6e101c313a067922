#pragma once

// Inside the platform layer only: one pane of a status bar as assistive
// technology sees it.

#include <QAccessible>
#include <QPointer>

class StatusBarWidget;

// A pane of the bar: static text, named and read as the text the pane
// holds (in full, where the bar cuts a long one off with an ellipsis). A
// pane without text shows nothing and is reported invisible. It has no
// object of its own: the bar's interface makes it and the toolkit's
// registry owns it.
class StatusPaneAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
  public:
    StatusPaneAccessible(StatusBarWidget* bar, int index);

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: read only, without a cursor or selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QString PaneText() const;

    QPointer<StatusBarWidget> bar_;
    int index_;
};
