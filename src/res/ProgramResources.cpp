#include "res/ProgramResources.h"

#include "framework/DialogResults.h"
#include "framework/VirtualKeys.h"
#include "res/MainToolBar.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"

namespace {

MenuTemplate MainMenu() {
    const MenuItemTemplate separator{};
    return MenuTemplate{{
        {"&File",
         {
             {ID_FILE_OPEN, "&Open\tCtrl+O"},
             separator,
             {ID_FILE_MRU_FILE1, "Recent File"},
             {ID_APP_EXIT, "E&xit"},
         }},
        {"&View",
         {
             {ID_FIND, "&Find...\tCtrl+F"},
             {ID_COPY, "&Copy\tCtrl+C"},
             separator,
             {ID_FIRST_PAGE, "First Page\tHome"},
             {ID_PREVIOUS_PAGE, "Previous Page\tPage Up"},
             {ID_NEXT_PAGE, "Next Page\tPage Down"},
             {ID_LAST_PAGE, "Last Page\tEnd"},
             separator,
             {ID_ZOOM_IN, "Zoom in\t+"},
             {ID_ZOOM_OUT, "Zoom out\t-"},
             {ID_SELECT_ALL, "Select All\tCtrl+A"},
         }},
    }};
}

// Only Ctrl+O of the menu's key labels is a real key; Page Up and Page Down
// reach the page commands through the view's own key handling.
std::vector<AcceleratorEntry> MainAccelerators() {
    return {
        {VK_DELETE, 0, ID_DELETE},      {'O', FCONTROL, ID_FILE_OPEN},
        {'P', FCONTROL, ID_FILE_PRINT}, {'S', FCONTROL, ID_FILE_SAVE},
        {'F', 0, ID_FULL_SCREEN},
    };
}

ToolBarTemplate MainToolBar() {
    ToolBarTemplate bar{kMainToolBarImageSize, kMainToolBarImageSize, {}};
    for (const ToolBarButton& button : kMainToolBarButtons) bar.buttons.push_back(button.command);
    return bar;
}

// Each command's status prompt, then after "\n" its tooltip.
std::map<unsigned, std::string> StringTable() {
    return {
        // The document string: window title, document name, new-file name,
        // filter name, filter extensions, file type id and file type name.
        {IDR_MAINFRAME,
         "Panelvue\n\nPanelvue\nTIFF Files (*.tif,*.tiff)\n.tif;.tiff\nTIFF.File\nTIFF.File"},
        // The reader's own; a prompt nothing shows stays, as its command still answers its id.
        {ID_DELETE, "Delete\nDelete"},
        {ID_NEXT_IMAGE, "Next Image\nNext Image"},
        {ID_ROTATE_RIGHT, "Rotate Right\nRotate Right"},
        {ID_ROTATE_LEFT, "Rotate Left\nRotate Left"},
        {ID_FIT_TO_WINDOW, "Fit to window\nFit to window"},
        {ID_ZOOM_IN, "Zoom In\nZoom In"},
        {ID_ZOOM_OUT, "Zoom Out\nZoom Out"},
        {ID_SLIDE_SHOW, "Slide Show\nSlide Show"},
        {ID_FULL_SCREEN, "Full Screen\nFull Screen"},
        {ID_PREVIOUS_IMAGE, "Previous Image\nPrevious Image"},
        {ID_INFORMATION_TEXT, "Infomation\nInfomation"},
        {ID_COPY, "Copy selected text"},
        {ID_FIRST_PAGE, "Go to first page\nGo to first page"},
        {ID_UNUSED_TEXT, "a"},
        {ID_PREVIOUS_PAGE, "Previous Page\nPrevious Page"},
        {ID_NEXT_PAGE, "Next Page\nNext Page"},
        {ID_LAST_PAGE, "Go to last page\nGo to last page"},
        {ID_SELECT_ALL, "Select All\nSelect All"},
        {ID_FILE_OPEN, "Open\nOpen"},
        {ID_FILE_PRINT, "Print\nPrint"},
        // The standard commands' prompts.
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPage Setup"},
        {ID_FILE_MRU_FILE1, "Open this document"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application\nExit"},
        {ID_FIND, "Find the specified text\nFind"},
    };
}

// The program's own icon and the toolbar's pictures, drawn for the program as SVG.
std::map<int, std::string> Icons() {
    std::map<int, std::string> icons{{IDR_MAINFRAME, ":/panelvue/icons/panelvue.svg"}};
    for (const ToolBarButton& button : kMainToolBarButtons)
        if (!button.IsGap()) icons.emplace(button.icon, button.iconSource);
    return icons;
}

// The program's icon as the build draws it for the desktop's icon theme, at
// each size the theme has.
std::map<int, std::string> DrawnIcons() {
    return {{IDR_MAINFRAME, ":/panelvue/hicolor/%1x%1/apps/panelvue.png"}};
}

// The dialogs were laid out in this font; the desktop's own font stands in for it.
constexpr const char* kDialogFont = "MS Shell Dlg";
constexpr int kDialogFontPoints = 8;

DialogItemTemplate Label(const char* text, int x, int y, int cx, int cy) {
    return {DialogItemKind::StaticText, 0, text, x, y, cx, cy, WS_GROUP};
}

DialogItemTemplate ReadOnlyField(int id, int x, int y, int cx, int cy) {
    constexpr unsigned style = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;
    return {DialogItemKind::Edit, id, "", x, y, cx, cy, style};
}

DialogItemTemplate OkButton(int x, int y) {
    return {DialogItemKind::DefPushButton, IDOK, "OK", x, y, 50, 14, WS_TABSTOP};
}

// The book's details, one read-only field each. The reader has no details
// to show yet, so the fields stay empty.
DialogTemplate InfoDialog() {
    return DialogTemplate{"Infomation",
                          255,
                          179,
                          DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
                          kDialogFont,
                          kDialogFontPoints,
                          {
                              OkButton(198, 158),
                              Label("Title", 7, 9, 14, 8),
                              ReadOnlyField(IDC_INFO_TITLE, 89, 7, 159, 15),
                              Label("Authors", 7, 31, 26, 8),
                              ReadOnlyField(IDC_INFO_AUTHORS, 89, 28, 159, 15),
                              Label("Publisher", 7, 52, 30, 8),
                              ReadOnlyField(IDC_INFO_PUBLISHER, 89, 49, 159, 15),
                              Label("Publication year", 7, 74, 52, 8),
                              ReadOnlyField(IDC_INFO_PUBLICATION_YEAR, 89, 71, 159, 15),
                              Label("IBSN", 7, 96, 16, 8),
                              ReadOnlyField(IDC_INFO_IBSN, 89, 93, 159, 15),
                              Label("Contributor", 7, 117, 38, 8),
                              ReadOnlyField(IDC_INFO_CONTRIBUTOR, 89, 114, 159, 15),
                              Label("Rights", 7, 138, 21, 8),
                              ReadOnlyField(IDC_INFO_RIGHTS, 89, 135, 159, 15),
                          }};
}

DialogTemplate AboutDialog() {
    return DialogTemplate{
        "About Panelvue",
        170,
        62,
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        kDialogFont,
        kDialogFontPoints,
        {
            {DialogItemKind::Icon, 0, "", 14, 14, 21, 20, 0, IDR_MAINFRAME},
            {DialogItemKind::StaticText, 0, strings::kVersionLine, 42, 14, 114, 8, SS_NOPREFIX},
            {DialogItemKind::StaticText, 0, strings::kCopyrightLine, 42, 26, 114, 8},
            OkButton(113, 41),
        }};
}

// No menu item, key or button opens these: they are kept for their commands, 32815 and 57664.
std::map<int, DialogTemplate> Dialogs() {
    return {{IDD_ABOUTBOX, AboutDialog()}, {IDD_INFO, InfoDialog()}};
}

}  // namespace

const ResourceModule& ProgramResources() {
    static const ResourceModule resources{
        {{IDR_MAINFRAME, MainMenu()}},
        {{IDR_MAINFRAME, MainAccelerators()}},
        {{IDR_MAINFRAME, MainToolBar()}},
        StringTable(),
        Icons(),
        Dialogs(),
        DrawnIcons(),
    };
    return resources;
}
