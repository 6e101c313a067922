#pragma once

#include <memory>

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"

// A frame of 640 x 480 (not yet shown) holding one view of type `View`, made
// the way the reader's window makes its view. Test fixtures derive from it to
// drive a real view.
template <class View>
class ViewInFrame {
  protected:
    ViewInFrame() {
        CreateContext context;
        context.makeView = [this] {
            auto made = std::make_unique<View>();
            view = made.get();
            return made;
        };
        context.document = &document;
        frame.LoadFrame(context);
        frame.SetWindowPos(0, 0, 640, 480);
    }

    CDocument document;
    CFrameWnd frame;
    View* view = nullptr;
};
