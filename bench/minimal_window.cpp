// The least a toolkit window costs to start: an application object and one
// plain widget of the reader's window size that paints itself in two colours
// once. Like the reader, it writes to standard error
//   panelvue.trace: <nanoseconds on CLOCK_MONOTONIC> <event>
// for "main-entered" and for "window-flushed", as the handling of the expose
// or update that carried its paint to the screen returns; then it quits.
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <cstdio>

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

// Notes the first expose or update request that returns after the widget
// has painted: the toolkit flushes a paint to the screen before that returns.
class FlushNotingApplication : public QApplication {
  public:
    FlushNotingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool handled = QApplication::notify(receiver, event);
        if (painted && !flushed_ && (type == QEvent::Expose || type == QEvent::UpdateRequest)) {
            flushed_ = true;
            Trace("window-flushed");
            quit();
        }
        return handled;
    }

  private:
    bool flushed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Trace("main-entered");
    FlushNotingApplication application(argc, argv);
    TwoColourWidget widget;
    widget.show();
    return application.exec();
}
