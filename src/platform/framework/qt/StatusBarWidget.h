#pragma once

// Inside the platform layer only: the toolkit bar behind a CStatusBar.

#include <QStatusBar>
#include <vector>

class CStatusBar;

// Lays out and paints the bar's panes itself, as the classic status bar
// does: a border, the panes left to right with a gap between them, fixed
// panes at their width, the stretching pane taking what is left. A status
// bar of the toolkit's own kind, so that the frame's window places it.
class StatusBarWidget : public QStatusBar {
  public:
    // The bar's border measures, in layout pixels.
    static constexpr int kHorizontalBorder = 0;
    static constexpr int kVerticalBorder = 2;
    static constexpr int kSpacing = 2;
    // Room between a pane's edge and its text, and above and below the text.
    static constexpr int kTextInset = 2;

    explicit StatusBarWidget(CStatusBar* owner);

    // The pane's rectangle for the bar's present size; empty for no such pane.
    QRect PaneRect(int index) const;
    // The text the pane shows.
    QString PaneText(int index) const;
    // Repaints the pane, at once with `now` (when shown), else when idle.
    void RepaintPane(int index, bool now);
    // The pane's text changed from `before`; assistive technology is told.
    void PaneTextChanged(int index, const QString& before);
    // Tells the owner the bar's size if it changed since it was last told.
    void ReportSize();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CStatusBar* owner;  // cleared when the bar object goes first

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The frame's window gives its status bar the bar's minimum height, which
    // the toolkit bar would otherwise take from its own (unused) layout.
    void FitHeightToFont();
    std::vector<QRect> PaneRects() const;
    void PaintPane(QPainter& painter, const QRect& pane, unsigned style, const QString& text) const;

    QSize reportedSize_;
};
