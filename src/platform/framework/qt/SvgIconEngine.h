#pragma once

// Inside the platform layer only: an icon drawn from its SVG source.

#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <map>
#include <memory>
#include <utility>

class QSvgRenderer;

// Draws the picture afresh for every size and pixel density it is asked for,
// so that an icon is as sharp on a 2x screen as on a 1x one; a bitmap would
// be scaled up there and look soft. Modes other than Normal (a disabled
// button, say) are derived from the normal picture by the application's
// style, so they match the rest of the desktop.
class SvgIconEngine : public QIconEngine {
  public:
    // Reads the SVG file (a path among the compiled-in resources or on disk).
    // `drawnPattern`, when given, names pictures of it drawn in advance, with
    // "%1" for the size: a square size that has one is not drawn again.
    explicit SvgIconEngine(const QString& fileName, const QString& drawnPattern = QString());
    ~SvgIconEngine() override;

    // True when the file is missing or is not SVG the renderer can draw.
    bool isNull() override;

    // `size` is in device pixels: the toolkit multiplies the logical size by
    // the screen's pixel ratio before it asks.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

  private:
    // The parsed picture and what it has been drawn as, shared by the clones
    // of an icon.
    struct Source;

    SvgIconEngine(const SvgIconEngine& other);
    // The normal picture at `size`, drawn once per size: the window system
    // asks for the window's icon at several sizes each time the window is
    // made or its icon set, and a bar's buttons are drawn at every repaint.
    QPixmap Rendered(const QSize& size) const;
    // The picture drawn in advance at `size`; null when there is none.
    QImage DrawnInAdvance(const QSize& size) const;

    std::shared_ptr<Source> source_;
};
