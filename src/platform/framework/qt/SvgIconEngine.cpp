#include "framework/qt/SvgIconEngine.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

// An icon is asked for at a handful of sizes (the window system's, a bar's,
// a dialog's); more than this many means sizes that come and go, which are
// not kept.
constexpr size_t kMaxKeptSizes = 16;

}  // namespace

struct SvgIconEngine::Source {
    Source(const QString& fileName, const QString& pattern)
        : renderer(fileName), drawnPattern(pattern) {}

    QSvgRenderer renderer;
    QString drawnPattern;
    std::map<std::pair<int, int>, QPixmap> drawn;
};

SvgIconEngine::SvgIconEngine(const QString& fileName, const QString& drawnPattern)
    : source_(std::make_shared<Source>(fileName, drawnPattern)) {}

SvgIconEngine::SvgIconEngine(const SvgIconEngine& other)
    : QIconEngine(other), source_(other.source_) {}

SvgIconEngine::~SvgIconEngine() = default;

bool SvgIconEngine::isNull() {
    return !source_->renderer.isValid();
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    if (isNull() || size.isEmpty()) return QPixmap();
    QPixmap picture = Rendered(size);
    // Only a widget program has a style to derive the other modes with; icons
    // are only ever shown in widgets. Derived at every call, so that they
    // follow the palette of the moment.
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
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), picture);
}

QIconEngine* SvgIconEngine::clone() const {
    return new SvgIconEngine(*this);
}

// Drawing the window's icon at the four sizes the window system takes costs
// several milliseconds of every start; the build has drawn them already.
QImage SvgIconEngine::DrawnInAdvance(const QSize& size) const {
    if (source_->drawnPattern.isEmpty() || size.width() != size.height()) return QImage();
    const QString path = source_->drawnPattern.arg(size.width());
    if (!QFile::exists(path)) return QImage();
    QImage image(path, "PNG");
    if (image.size() != size) return QImage();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap SvgIconEngine::Rendered(const QSize& size) const {
    const std::pair<int, int> key(size.width(), size.height());
    auto kept = source_->drawn.find(key);
    if (kept != source_->drawn.end()) return kept->second;
    QImage image = DrawnInAdvance(size);
    if (image.isNull()) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        source_->renderer.render(&painter, QRectF(QPointF(0, 0), size));
        painter.end();
    }
    QPixmap picture = QPixmap::fromImage(image);
    if (source_->drawn.size() >= kMaxKeptSizes) source_->drawn.clear();
    source_->drawn.emplace(key, picture);
    return picture;
}
