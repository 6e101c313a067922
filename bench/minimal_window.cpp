// The least a toolkit window costs: an application object and one plain
// widget. Like the reader, it writes to standard error
//   panelvue.trace: <nanoseconds on CLOCK_MONOTONIC> <event>
//
// Alone, it is the floor of the reader's start: a widget of the reader's
// window size that paints itself in two colours once, traces "main-entered"
// and "window-flushed" (as the handling of the expose or update that carried
// its paint to the screen returns), and quits.
//
// With --turns PAGE.jpg it is the floor of the reader's page turn: a widget
// the size of the reader's page area showing PAGE shrunk to fit it, shrunk
// once before it is shown. Each key press, traced "key-pressed" as the
// reader traces it, paints that already shrunk page again, and the flush
// that follows is traced "page-flushed". It runs until it is ended.
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

bool painted = false;

void Trace(const char* event) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t nanoseconds = int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    std::fprintf(stderr, "panelvue.trace: %lld %s\n", static_cast<long long>(nanoseconds), event);
    std::fflush(stderr);
}

class TwoColourWidget : public QWidget {
  public:
    TwoColourWidget() { resize(960, 768); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int half = width() / 2;
        painter.fillRect(0, 0, half, height(), QColor(40, 60, 120));
        painter.fillRect(half, 0, width() - half, height(), QColor(230, 200, 90));
        painted = true;
    }
};

// The reader's page area in its 960x768 window, with a page fitted in it.
class PageWidget : public QWidget {
  public:
    explicit PageWidget(const QImage& page) {
        resize(960, 700);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        page_ = page.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage((width() - page_.width()) / 2, (height() - page_.height()) / 2, page_);
        painted = true;
    }
    void keyPressEvent(QKeyEvent*) override { update(); }

  private:
    QImage page_;
};

// Notes the expose or update request that returns after the widget has
// painted: the toolkit flushes a paint to the screen before that returns.
// In turns, a key as the window system hands it over is noted too.
class FlushNotingApplication : public QApplication {
  public:
    FlushNotingApplication(int& argc, char** argv, bool turns)
        : QApplication(argc, argv), turns_(turns) {}

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (turns_ && type == QEvent::KeyPress && event->spontaneous() && receiver->isWindowType())
            Trace("key-pressed");
        const bool handled = QApplication::notify(receiver, event);
        if (painted && (type == QEvent::Expose || type == QEvent::UpdateRequest)) {
            painted = false;
            if (!flushed_) {
                flushed_ = true;
                Trace("window-flushed");
                if (!turns_) quit();
            } else {
                Trace("page-flushed");
            }
        }
        return handled;
    }

  private:
    bool turns_;
    bool flushed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Trace("main-entered");
    const bool turns = argc == 3 && std::strcmp(argv[1], "--turns") == 0;
    FlushNotingApplication application(argc, argv, turns);
    if (!turns) {
        TwoColourWidget widget;
        widget.show();
        return application.exec();
    }
    const QImage page(QString::fromLocal8Bit(argv[2]));
    if (page.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    PageWidget widget(page);
    widget.show();
    return application.exec();
}
