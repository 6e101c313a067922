#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/DialogTemplate.h"

// The program's resources as tables: menus, accelerators, toolbars, the
// string table, the icons and the dialog templates, each found by its id.
// The program fills one module and hands it to its application object; the
// frame, its bars and the dialogs load what they need from it by id.

// One item of a pop-up menu. Id 0 with no text is a separator. The text may
// hold "&" before the mnemonic letter and, after a tab, a label shown
// right-aligned (a label only: it binds no key).
struct MenuItemTemplate {
    unsigned id = 0;
    std::string text;
};

struct PopupTemplate {
    std::string text;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    std::vector<PopupTemplate> popups;
};

// Accelerator modifiers, in the numbering accelerator tables are written in.
constexpr unsigned FSHIFT = 0x04;
constexpr unsigned FCONTROL = 0x08;
constexpr unsigned FALT = 0x10;

// A key (virtual-key code, VirtualKeys.h) with its modifiers that sends a
// command while the frame's window is active.
struct AcceleratorEntry {
    int virtualKey = 0;
    unsigned modifiers = 0;
    unsigned command = 0;
};

// A toolbar's buttons, left to right; id 0 is a gap between groups.
struct ToolBarTemplate {
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<unsigned> buttons;
};

struct ResourceModule {
    std::map<int, MenuTemplate> menus;
    std::map<int, std::vector<AcceleratorEntry>> accelerators;
    std::map<int, ToolBarTemplate> toolBars;
    // A command's string: its status prompt, then after "\n" its tooltip.
    std::map<unsigned, std::string> strings;
    // Icons as the path of their SVG source among the compiled-in resources.
    std::map<int, std::string> icons;
    // Dialog templates, which CDialogEx is made from.
    std::map<int, DialogTemplate> dialogs;
    // Pictures of an icon drawn from its SVG in advance, at the build, as a
    // path with "%1" standing for the size in pixels (square sizes only). An
    // icon shown at one of those sizes takes the picture instead of drawing.
    std::map<int, std::string> drawnIcons;

    // The string with this id; empty when there is none.
    std::string LoadString(unsigned id) const;
};

// The status prompt of a command string (before "\n") and its tooltip (after).
std::string PromptOf(const std::string& commandString);
std::string TooltipOf(const std::string& commandString);
