/*
 * Turns icons into pixels a test can measure, and finds a tool bar's buttons. Images are brought
 * to one premultiplied format at a device pixel ratio of 1, so pixel(x, y) addresses real pixels.
 */
#include "support/IconPixels.h"

#include <QAction>
#include <QColor>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>

QImage RenderedSvg(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

QImage PlainPixels(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

double MeanSaturation(const QImage& image) {
    double total = 0;
    int counted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = image.pixel(x, y);
            // Pixels under half opacity are left out; with none left the mean is 0. The mean is on
            // QColor's 0–255 saturation scale.
            if (qAlpha(pixel) < 128) continue;
            total += QColor(pixel).hsvSaturation();
            ++counted;
        }
    return counted == 0 ? 0 : total / counted;
}

std::vector<QToolButton*> ToolBarButtons(const QToolBar* bar) {
    std::vector<QToolButton*> buttons;
    for (QAction* action : bar->actions())
        if (!action->isSeparator())
            buttons.push_back(qobject_cast<QToolButton*>(bar->widgetForAction(action)));
    return buttons;
}
