#pragma once

// Inside the platform layer only: the status bar as assistive technology
// sees it.

#include <QAccessibleWidget>
#include <vector>

class StatusBarWidget;

// A status bar whose children are its panes, left to right, each with the
// text it shows, then the controls that sit on the bar (the link). The panes
// are drawn by the bar itself, so without these children a screen reader
// would find the bar empty.
class StatusBarAccessible : public QAccessibleWidget {
  public:
    explicit StatusBarAccessible(StatusBarWidget* bar);
    ~StatusBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The pane's text changed from `before`: tells assistive technology, as
    // the toolkit does for a label's changed text.
    void PaneTextChanged(int index, const QString& before);

  private:
    StatusBarWidget* Bar() const;
    int PaneCount() const;
    // The pane's interface, made the first time it is asked for.
    QAccessibleInterface* Pane(int index) const;

    // The toolkit's registry owns the panes' interfaces; these are their ids.
    mutable std::vector<QAccessible::Id> panes_;
};
