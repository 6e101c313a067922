#pragma once

#include <string>
#include <vector>

#include "framework/WindowStyles.h"

// A dialog as its template describes it: the window and its controls, each
// placed in dialog units. A horizontal unit is a quarter of the dialog
// font's average character width, a vertical unit an eighth of its height,
// so the layout follows the font it is shown in.

// Dialog and control styles besides the window styles, in the numbering
// dialog templates are written in. The edit and static styles share a bit:
// each applies to its own kind.
constexpr unsigned DS_MODALFRAME = 0x0080;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned SS_NOPREFIX = 0x0080;

enum class DialogItemKind {
    PushButton,
    // The button Enter presses wherever the focus is in the dialog.
    DefPushButton,
    // Left-aligned plain text. Unless SS_NOPREFIX is set, "&" marks the
    // next letter as the key that moves the focus to the next tab stop, and
    // "&&" shows one "&".
    StaticText,
    // A one-line text field.
    Edit,
    // An icon of the resources, at the standard icon size.
    Icon,
};

struct DialogItemTemplate {
    DialogItemKind kind = DialogItemKind::StaticText;
    // The control id; 0 for a control nothing refers to.
    int id = 0;
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned style = 0;
    // For an icon: its id among the resources' icons.
    int iconId = 0;
};

struct DialogTemplate {
    std::string caption;
    // The client area, in dialog units.
    int width = 0;
    int height = 0;
    unsigned style = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;
    // The font the template was laid out in. The desktop's own user
    // interface font stands in for it, as the platform's dialog font.
    std::string fontName;
    int fontPointSize = 0;
    // In creation order, which is also the order Tab visits the tab stops in.
    std::vector<DialogItemTemplate> items;
};
