#pragma once

#include <memory>

class CFrameWnd;
class ImageList;

// A frame's toolbar: a row of flat buttons along the top edge, made from a
// toolbar table of the frame's resources. Each button sends its command
// along the frame's route, is disabled while nobody on the route handles the
// command, shows the command's tooltip, and puts the command's prompt in the
// frame's message pane while the pointer rests on it.
class CToolBar {
  public:
    // The id of a frame's toolbar.
    static constexpr unsigned kToolBarId = 59392;

    CToolBar();
    virtual ~CToolBar();
    CToolBar(const CToolBar&) = delete;
    CToolBar& operator=(const CToolBar&) = delete;

    // Makes the bar's window at the top of the frame, without buttons. The
    // bar stays there: it cannot be dragged off, floated, or hidden by the
    // user. False without a frame window, or when the bar was made already.
    // A frame has a single toolbar, so nothing looks the bar up by its id.
    bool CreateEx(CFrameWnd* parent, unsigned id = kToolBarId);
    bool IsCreated() const;

    // Replaces the buttons by those of the frame's toolbar table with this
    // id, left to right (id 0 is a gap between groups), and takes the image
    // size from the table. The buttons have no images until SetImageList.
    // False when the bar has no window or the frame's resources have no such
    // table.
    bool LoadToolBar(int resourceId);

    // Gives the images to the buttons, gaps skipped, in order; a button
    // beyond the last image shows none. The list's image size becomes the
    // bar's. The bar keeps its own copies.
    void SetImageList(const ImageList& images);

    void ShowWindow(bool show);
    bool IsWindowVisible() const;

  private:
    struct Widgets;
    std::unique_ptr<Widgets> widgets_;
};
