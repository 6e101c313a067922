/*
 * Paints synthetic comic pages with QPainter, encodes each one as a JPEG, and hands a page maker
 * to WriteComic to fill an archive. Every random choice comes from a generator seeded by the page
 * index. Each draw also takes its turn from that one sequence, so a given index, width and height
 * always paints the same picture. That is what lets tests hold a decode against the output of
 * SamplePageJpeg.
 */
#include "SampleComic.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>

#include "support/ComicFile.h"
#include "support/JpegEncoder.h"

namespace {

QImage DrawPage(int index, int width, int height) {
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    // Page 0 seeds with 17 and page 1 with 7936; the draws below must keep their order for a page
    // to come out as before.
    QRandomGenerator random(static_cast<quint32>(index * 7919 + 17));
    // At the default 1800 x 2700 page, the margin is 90 and each of the three rows is 840 high.
    int margin = width / 20;
    int rows = 3;
    int rowHeight = (height - 2 * margin) / rows;
    for (int row = 0; row < rows; ++row) {
        // A row has one or two panels; with two on an 1800-wide page, each column is 810 and each
        // panel, inset by 10 on every side, is 790 x 820.
        int columns = 1 + static_cast<int>(random.bounded(2));
        int columnWidth = (width - 2 * margin) / columns;
        for (int column = 0; column < columns; ++column) {
            QRect panel(margin + column * columnWidth + 10, margin + row * rowHeight + 10,
                        columnWidth - 20, rowHeight - 20);
            QLinearGradient sky(panel.topLeft(), panel.bottomRight());
            sky.setColorAt(0, QColor::fromHsv(static_cast<int>(random.bounded(360)), 90, 250));
            sky.setColorAt(1, QColor::fromHsv(static_cast<int>(random.bounded(360)), 160, 120));
            painter.fillRect(panel, sky);
            for (int shape = 0; shape < 12; ++shape) {
                painter.setBrush(QColor::fromHsv(static_cast<int>(random.bounded(360)), 200, 200));
                painter.setPen(QPen(Qt::black, 4));
                int w = 40 + static_cast<int>(random.bounded(panel.width() / 2));
                int h = 40 + static_cast<int>(random.bounded(panel.height() / 2));
                int x =
                    panel.left() + static_cast<int>(random.bounded(std::max(1, panel.width() - w)));
                int y =
                    panel.top() + static_cast<int>(random.bounded(std::max(1, panel.height() - h)));
                painter.drawEllipse(x, y, w, h);
            }
            painter.setPen(QPen(Qt::black, 6));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(panel);
            painter.setBrush(Qt::white);
            painter.setPen(QPen(Qt::black, 3));
            QRect balloon(panel.left() + 30, panel.top() + 30, panel.width() / 2,
                          panel.height() / 4);
            painter.drawEllipse(balloon);
            painter.setFont(QFont("Sans", std::max(8, height / 90)));
            painter.drawText(balloon, Qt::AlignCenter | Qt::TextWordWrap,
                             QString("Page %1, panel %2").arg(index + 1).arg(row * 2 + column + 1));
        }
    }
    painter.setFont(QFont("Sans", std::max(10, height / 40), QFont::Bold));
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, height - margin, width, margin), Qt::AlignCenter,
                     QString::number(index + 1));
    // The painter is ended first so that the grain below goes over everything drawn, the lettering
    // included.
    painter.end();
    // Screen-tone grain, as scanned pages have: it is what makes decoding cost what it does.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The same shift of -2 to 2 goes on red, green and blue, clamped to 0..255, so white
            // stays near white.
            int grain = static_cast<int>(random.bounded(5)) - 2;
            QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    return page;
}

}  // namespace

std::string SamplePageJpeg(int index, int width, int height) {
    const QImage page = DrawPage(index, width, height);
    // Format_RGB32 holds each pixel as 0xffRRGGBB, which a little-endian machine stores as B, G, R
    // and then the unused byte, hence Bgrx; bytesPerLine is passed as the row stride.
    return EncodeJpegPixels(page.constBits(), width, height, static_cast<int>(page.bytesPerLine()),
                            PixelLayout::Bgrx, {.detail = ColourDetail::Halved, .quality = 85});
}

std::string MakeSampleComic(const std::string& archive, int pageCount, int pageWidth,
                            int pageHeight) {
    // The lambda captures the sizes by reference, so it must not be kept after this call.
    return WriteComic(archive, pageCount,
                      [&](int index) { return SamplePageJpeg(index, pageWidth, pageHeight); });
}
