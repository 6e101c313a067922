#include "framework/PrintDevice.h"

#include <QPainter>

#include "framework/qt/JobPrinter.h"
#include "graphics/Image.h"
#include "graphics/ImagePicture.h"

struct PrintDevice::Painter {
    explicit Painter(QPrinter& device) : printer(device) {}
    QPrinter& printer;
    QPainter painter;
};

PrintDevice::PrintDevice(PrintInfo::Printer& printer)
    : painter_(std::make_unique<Painter>(printer.device)) {
    printing_ = painter_->painter.begin(&printer.device);
}

PrintDevice::~PrintDevice() {
    End();
}

Rect PrintDevice::GetPrintableArea() const {
    const QPrinter& printer = painter_->printer;
    return Rect{0, 0, printer.width(), printer.height()};
}

int PrintDevice::HorizontalResolution() const {
    return painter_->printer.logicalDpiX();
}

int PrintDevice::VerticalResolution() const {
    return painter_->printer.logicalDpiY();
}

// The painter is given the whole picture and a target rectangle: a PDF keeps
// the picture's pixels once and scales them by its transform, and a raster
// printer samples them at its own resolution. Nothing is resampled here.
void PrintDevice::DrawImage(const Image& image, const Rect& dest) {
    if (!printing_ || !image.HasPicture() || dest.IsEmpty()) return;
    QPainter& painter = painter_->painter;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(dest.left, dest.top, dest.Width(), dest.Height()),
                      image.picture().pixels);
}

bool PrintDevice::NewSheet() {
    if (printing_) printing_ = painter_->printer.newPage();
    return printing_;
}

bool PrintDevice::End() {
    QPainter& painter = painter_->painter;
    if (!painter.isActive()) return false;
    const bool ended = painter.end();
    printing_ = false;
    return ended;
}
