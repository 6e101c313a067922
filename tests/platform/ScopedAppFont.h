#pragma once

#include <QApplication>
#include <QFont>

// The application's font, which dialogs are laid out in, set for one scope.
class ScopedAppFont {
  public:
    explicit ScopedAppFont(const QFont& font) : before_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ScopedAppFont() { QApplication::setFont(before_); }
    ScopedAppFont(const ScopedAppFont&) = delete;
    ScopedAppFont& operator=(const ScopedAppFont&) = delete;

  private:
    QFont before_;
};

// A monospaced font at a pixel size: every letter has the same advance, so
// its average character width is known without the dialog's own measure.
inline QFont MonospacedFont(int pixelSize) {
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace);
    return font;
}
