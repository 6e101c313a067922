// What decoding, scaling and drawing a page cost, against the bare TurboJPEG
// decode of the same page: the next-page budget is decode x 1.3, and a scroll
// step at fitted zoom must stay far below one decode.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include "graphics/AreaAverageScaler.h"
#include "graphics/DrawingSurface.h"
#include "graphics/Image.h"
#include "graphics/ImagePicture.h"
#include "graphics/RetainedSurface.h"
#include "graphics/ScrollWindow.h"

namespace {

// The page is a tall scan, larger than the window on both sides.
constexpr int kPageWidth = 1800;
constexpr int kPageHeight = 2700;
// Fitted to the window's 960 height, the page is 640 wide (1800 × 960 / 2700). Centred, it starts
// at 320 from the left, which gives kFitted as left, top, right, bottom.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
// The page fitted to the window's height.
const Rect kFitted{320, 0, 960, 960};

// A scanned-looking comic page: panel borders, screen tones, speech balloons
// with rows of small dark marks for lettering, and a little scanner noise.
QImage MakeComicPage() {
    // A fixed seed draws the same page on every run, so the JPEG and its decode cost stay the
    // same.
    std::mt19937 random(7);
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Two columns and four rows of 820x620 panels at an 850 by 650 pitch. The last ones
            // end at 1730 and 2630, inside the 1800x2700 page.
            const QRect panel(60 + column * 850, 60 + row * 650, 820, 620);
            QLinearGradient gradient(panel.topLeft(), panel.bottomRight());
            gradient.setColorAt(0, QColor::fromHsv(int(random() % 360), 80, 230));
            gradient.setColorAt(1, QColor::fromHsv(int(random() % 360), 120, 120));
            painter.fillRect(panel, gradient);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(40, 40, 40));
            // Screen-tone dots on a 9-pixel grid cover each panel from 300 below its top.
            for (int y = panel.top() + 300; y < panel.bottom(); y += 9)
                for (int x = panel.left(); x < panel.right(); x += 9)
                    painter.drawEllipse(QPointF(x, y), 2.5, 2.5);
            painter.setBrush(Qt::white);
            const QRect balloon(panel.left() + 40, panel.top() + 30, 420, 200);
            painter.drawEllipse(balloon);
            painter.setBrush(Qt::black);
            // Five rows of lettering marks, each 5 to 9 wide and 12 to 16 tall, with gaps of 10 to
            // 15.
            for (int line = 0; line < 5; ++line)
                for (int x = balloon.left() + 70; x < balloon.right() - 70;
                     x += 10 + int(random() % 6))
                    painter.drawRect(x, balloon.top() + 40 + line * 26, 5 + int(random() % 5),
                                     12 + int(random() % 5));
            painter.setPen(QPen(Qt::black, 6));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(panel);
        }
    }
    painter.end();
    std::normal_distribution<float> noise(0, 0.6f);
    for (int y = 0; y < kPageHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < kPageWidth; ++x) {
            // int() truncates toward zero, so only draws of magnitude 1 or more (about 1.67
            // standard deviations) change a pixel. The channels are clamped to 0–255.
            const int n = int(noise(random));
            line[x] =
                qRgb(std::clamp(qRed(line[x]) + n, 0, 255), std::clamp(qGreen(line[x]) + n, 0, 255),
                     std::clamp(qBlue(line[x]) + n, 0, 255));
        }
    }
    return page;
}

std::string Encode(const QImage& page) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Quality 90 with 4:2:0 chroma subsampling. BGRX reads the RGB32 pixels in their memory order.
    tjCompress2(handle, page.constBits(), page.width(), int(page.bytesPerLine()), page.height(),
                TJPF_BGRX, &jpeg, &size, TJSAMP_420, 90, 0);
    std::string bytes(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

// A window whose scroll bar and flush calls do nothing, so only drawing into the retained surface
// is measured.
class BenchWindow : public ScrollWindow {
  public:
    BenchWindow() { surface_.Resize(kWindowWidth, kWindowHeight); }
    Rect GetClientRect() const override { return {0, 0, kWindowWidth, kWindowHeight}; }
    void ShowScrollBar(ScrollBarId, bool) override {}
    void SetScrollInfo(ScrollBarId, const ScrollInfo&) override {}
    void SetScrollRange(ScrollBarId, int, int) override {}
    void SetScrollPos(ScrollBarId, int) override {}
    RetainedSurface& Surface() override { return surface_; }
    void FlushSurface(const Rect&) override {}

  private:
    RetainedSurface surface_;
};

struct Page {
    QTemporaryDir folder;
    // Members are initialised in declaration order: the folder exists before its path is taken,
    // and the JPEG is encoded before the constructor body writes it to the file.
    std::string path = folder.filePath("page.jpg").toStdString();
    std::string jpeg = Encode(MakeComicPage());
    Page() {
        std::ofstream(path, std::ios::binary).write(jpeg.data(), std::streamsize(jpeg.size()));
    }
};

const Page& ThePage() {
    // Built on first use and shared by every benchmark, so the page is generated and encoded only
    // once.
    static Page page;
    return page;
}

// The floor: header, buffer and default decode, nothing else.
void BM_BareTurboJpegDecode(benchmark::State& state) {
    const std::string& jpeg = ThePage().jpeg;
    for (auto _ : state) {
        // The handle and the pixel buffer are made on each iteration, so their cost is part of the
        // floor.
        tjhandle handle = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
        tjDecompressHeader3(handle, data, jpeg.size(), &width, &height, &subsampling, &colorspace);
        std::vector<unsigned char> pixels(size_t(width) * height * 4);
        tjDecompress2(handle, data, jpeg.size(), pixels.data(), width, width * 4, height, TJPF_BGRX,
                      0);
        tjDestroy(handle);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_BareTurboJpegDecode)->Unit(benchmark::kMillisecond);

void BM_ImageFromFile(benchmark::State& state) {
    for (auto _ : state) {
        Image image(ThePage().path);
        benchmark::DoNotOptimize(image.Width());
    }
}
BENCHMARK(BM_ImageFromFile)->Unit(benchmark::kMillisecond);

// Next page: decode, then fill and draw fitted into the window.
void BM_NextPageDecodeAndDraw(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state) {
        Image image(ThePage().path);
        // A new surface on each iteration, filled outside the page with white, then flushed to the
        // stub window.
        DrawingSurface surface(window);
        surface.FillOutside(kFitted, 0xFFFFFFFF);
        surface.DrawImage(&image, kFitted);
        surface.Flush();
    }
}
BENCHMARK(BM_NextPageDecodeAndDraw)->Unit(benchmark::kMillisecond);

void BM_AreaAverageShrinkToFit(benchmark::State& state) {
    Image image(ThePage().path);
    for (auto _ : state) {
        // 640x960 is the page fitted to the window's height.
        QImage scaled = AreaAverageScaler(image.picture().pixels, 640, 960).Scaled();
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(BM_AreaAverageShrinkToFit)->Unit(benchmark::kMillisecond);

void BM_ToolkitSmoothShrinkToFit(benchmark::State& state) {
    Image image(ThePage().path);
    for (auto _ : state) {
        // Ignoring the aspect ratio changes nothing here, since 640/960 equals 1800/2700.
        QImage scaled = image.picture().pixels.scaled(640, 960, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
// The toolkit spreads its smooth scaling over a thread pool: the process CPU
// time is what it costs a shared machine.
BENCHMARK(BM_ToolkitSmoothShrinkToFit)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A scroll step at fitted zoom: the scaled copy is kept, so only a copy.
void BM_ScrollStepFitted(benchmark::State& state) {
    BenchWindow window;
    Image image(ThePage().path);
    int step = 0;
    for (auto _ : state) {
        Rect dest = kFitted;
        // The top moves 0, −10, … −390, then wraps after 40 steps. The bottom keeps the fitted 960
        // height.
        dest.top = -(step++ % 40) * 10;
        dest.bottom = dest.top + kFitted.Height();
        DrawingSurface surface(window);
        surface.DrawImage(&image, dest);
        surface.Flush();
    }
}
BENCHMARK(BM_ScrollStepFitted)->Unit(benchmark::kMicrosecond);

// Zoomed to 200%: bilinear on the visible part only.
void BM_ScrollStepZoomedIn(benchmark::State& state) {
    BenchWindow window;
    Image image(ThePage().path);
    for (auto _ : state) {
        DrawingSurface surface(window);
        // 3600x5400 is the page at 200%. The offset shows a part from its middle.
        surface.DrawImage(&image, Rect{-1000, -2000, -1000 + 3600, -2000 + 5400});
        surface.Flush();
    }
}
BENCHMARK(BM_ScrollStepZoomedIn)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Wider than the window yet smaller than the page: area average of the
// visible part only.
void BM_ScrollStepShrunkButWiderThanWindow(benchmark::State& state) {
    BenchWindow window;
    Image image(ThePage().path);
    for (auto _ : state) {
        DrawingSurface surface(window);
        // 1500x2250 is five sixths of the page: smaller than the page but wider than the 1280
        // window.
        surface.DrawImage(&image, Rect{-100, -300, -100 + 1500, -300 + 2250});
        surface.Flush();
    }
}
BENCHMARK(BM_ScrollStepShrunkButWiderThanWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Passing 0 as the last argument keeps a platform the caller already chose.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // QApplication first removes its own options from argc and argv; the benchmark library then
    // parses what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
