#pragma once

#include <memory>

#include "framework/PrintInfo.h"
#include "graphics/Geometry.h"

class Image;

// The sheets of a print job, in the printer's device pixels: the origin is
// the top-left corner of the printable area. The print loop makes one for
// the printer of an accepted dialog and hands it to the view's printing steps.
class PrintDevice {
  public:
    // Starts the job on `printer`; a printer that cannot start (its output
    // file cannot be written, say) gives a device that is not printing.
    explicit PrintDevice(PrintInfo::Printer& printer);
    ~PrintDevice();
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    // False once the printer failed to start or to begin a sheet.
    bool IsPrinting() const { return printing_; }

    // The part of the sheet the printer can mark, from (0, 0).
    Rect GetPrintableArea() const;
    // Device pixels per inch, across and down.
    int HorizontalResolution() const;
    int VerticalResolution() const;

    // Draws the picture's own pixels scaled into `dest`, which may cross the
    // printable area; nothing for a picture that holds none.
    void DrawImage(const Image& image, const Rect& dest);

  private:
    friend class CScrollView;
    // Ends the sheet drawn so far and starts another; false when the printer
    // refused.
    bool NewSheet();
    // Ends the job, writing or sending it; false when it did not go out whole.
    bool End();

    struct Painter;
    std::unique_ptr<Painter> painter_;
    bool printing_ = false;
};
