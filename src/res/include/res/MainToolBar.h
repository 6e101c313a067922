#pragma once

#include <array>

#include "strings/ResourceIds.h"

// The main toolbar, left to right: each button's command with the icon it
// shows. The toolbar's table and its pictures are both made from this one
// list, so a button cannot be added without its picture, nor the pictures
// fall out of the buttons' order.
struct ToolBarButton {
    unsigned command = 0;  // 0: a gap between groups, with no icon
    int icon = 0;
    const char* iconSource = nullptr;  // the icon's SVG among the compiled-in resources

    constexpr bool IsGap() const { return command == 0; }
};

// The buttons' pictures are square, this many pixels a side.
constexpr int kMainToolBarImageSize = 32;

constexpr ToolBarButton kToolBarGap{};

constexpr std::array<ToolBarButton, 9> kMainToolBarButtons{{
    {ID_FILE_OPEN, IDI_OPEN, ":/panelvue/icons/open.svg"},
    kToolBarGap,
    {ID_FIRST_PAGE, IDI_FIRST_PAGE, ":/panelvue/icons/first-page.svg"},
    {ID_PREVIOUS_PAGE, IDI_PREVIOUS_PAGE, ":/panelvue/icons/previous-page.svg"},
    {ID_NEXT_PAGE, IDI_NEXT_PAGE, ":/panelvue/icons/next-page.svg"},
    {ID_LAST_PAGE, IDI_LAST_PAGE, ":/panelvue/icons/last-page.svg"},
    kToolBarGap,
    {ID_ZOOM_IN, IDI_ZOOM_IN, ":/panelvue/icons/zoom-in.svg"},
    {ID_ZOOM_OUT, IDI_ZOOM_OUT, ":/panelvue/icons/zoom-out.svg"},
}};
