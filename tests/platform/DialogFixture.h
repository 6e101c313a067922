#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CScrollView.h"
#include "framework/ResourceModule.h"

// A shown frame of 640 x 480 with a plain view, loaded from `resources`,
// which the test fills with the templates of its dialogs. The frame is made
// on the heap so that a test can take it away while a dialog is up.
class DialogFixture : public testing::Test {
  protected:
    DialogFixture() : frame(std::make_unique<CFrameWnd>()) {
        CreateContext context;
        context.makeView = [this] {
            auto made = std::make_unique<CScrollView>();
            view = made.get();
            return made;
        };
        context.document = &document;
        context.resources = &resources;
        frame->LoadFrame(context);
        frame->SetWindowPos(0, 0, 640, 480);
        frame->ShowWindow();
    }

    ResourceModule resources;
    CDocument document;
    std::unique_ptr<CFrameWnd> frame;
    CScrollView* view = nullptr;
};
