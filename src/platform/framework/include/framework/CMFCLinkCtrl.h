#pragma once

#include <string>

#include "framework/ChildWindow.h"

// A web address shown as a link inside a bar. A click opens the address in
// the user's browser and then sends the control's id along the frame's
// command route; disabled, it is grey and opens nothing.
class CMFCLinkCtrl : public ChildWindow {
  public:
    CMFCLinkCtrl();
    ~CMFCLinkCtrl() override;

    // Makes the link's window inside `parent`'s window, shown, with an empty
    // rectangle. False when the bar has no window or the link has one already.
    bool Create(const std::string& caption, CStatusBar* parent, unsigned id);

    // The address a click opens; none at first, and then a click opens nothing.
    void SetURL(const std::string& url) { url_ = url; }
    const std::string& GetURL() const { return url_; }

    // Sizes the window to its text with a small margin. A centring option
    // keeps the window's centre on that axis; otherwise its top-left corner stays.
    void SizeToContent(bool centreVertically = false, bool centreHorizontally = false);

  private:
    void OnClicked();

    std::string url_;
};
