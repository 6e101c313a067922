/*
 * Draws icons from an SVG file, rendering it anew at whatever size is asked for instead of scaling
 * a stored bitmap. Copies share one renderer, so clone is cheap. pixmap renders the picture on a
 * transparent background and lets the widget style derive the disabled, active and selected looks.
 * paint builds that pixmap at device-pixel size.
 */
#include "qt/SvgIconEngine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

SvgIconEngine::SvgIconEngine(const QString& fileName)
    : renderer_(std::make_shared<QSvgRenderer>(fileName)) {}

// The copy shares the renderer rather than parsing the file again; clone relies on this.
SvgIconEngine::SvgIconEngine(const SvgIconEngine& other)
    : QIconEngine(other), renderer_(other.renderer_) {}

SvgIconEngine::~SvgIconEngine() = default;

bool SvgIconEngine::isNull() {
    return !renderer_->isValid();
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    if (isNull() || size.isEmpty()) return QPixmap();
    QPixmap picture = Render(size);
    // Only a widget program has a style to derive the other modes with; icons
    // are only ever shown in widgets.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (mode != QIcon::Normal && application != nullptr) {
        QStyleOption option;
        option.palette = QApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    // The rectangle is scaled to device pixels, so the SVG is drawn sharp on high-density screens.
    // Setting the ratio afterwards makes the larger pixmap cover only `rect`. For example, a 16x16
    // rect at ratio 2 renders 32x32 and draws it into 16x16.
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), picture);
}

QIconEngine* SvgIconEngine::clone() const {
    return new SvgIconEngine(*this);
}

QPixmap SvgIconEngine::Render(const QSize& size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent so that parts the drawing leaves uncovered stay clear;
    // uninitialised pixels would show as noise.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer_->render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return QPixmap::fromImage(image);
}
