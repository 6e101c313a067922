#include "graphics/SvgRendering.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "graphics/OffscreenGuiSession.h"

std::string RenderSvgAsPng(std::string_view svgBytes, int pixels) {
    if (pixels < 1 || pixels > kMaxSvgRenderingPixels) return {};
    OffscreenGuiSession session;
    if (!session.Usable()) return {};

    QSvgRenderer renderer(QByteArray(svgBytes.data(), static_cast<qsizetype>(svgBytes.size())));
    if (!renderer.isValid()) return {};
    // A picture that is not square is not stretched: icon themes show the
    // square as it is, so the picture keeps its shape in the middle of it.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return std::string(png.constData(), static_cast<size_t>(png.size()));
}
