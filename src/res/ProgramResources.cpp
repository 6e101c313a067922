#include "res/ProgramResources.h"

#include "platform/VirtualKeys.h"
#include "res/ResourceIds.h"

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
    return ToolBarTemplate{32,
                           32,
                           {ID_FILE_OPEN, 0, ID_FIRST_PAGE, ID_PREVIOUS_PAGE, ID_NEXT_PAGE,
                            ID_LAST_PAGE, 0, ID_ZOOM_IN, ID_ZOOM_OUT}};
}

// Each command's status prompt, then after "\n" its tooltip.
std::map<unsigned, std::string> StringTable() {
    return {
        // The document string: window title, document name, new-file name,
        // filter name, filter extensions, file type id and file type name.
        {IDR_MAINFRAME,
         "Panelvue\n\nPanelvue\nTIFF Files (*.tif,*.tiff)\n.tif;.tiff\nTIFF.File\nTIFF.File"},
        // The reader's own.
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
    return {
        {IDR_MAINFRAME, ":/panelvue/icons/panelvue.svg"},
        {IDI_OPEN, ":/panelvue/icons/open.svg"},
        {IDI_FIRST_PAGE, ":/panelvue/icons/first-page.svg"},
        {IDI_PREVIOUS_PAGE, ":/panelvue/icons/previous-page.svg"},
        {IDI_NEXT_PAGE, ":/panelvue/icons/next-page.svg"},
        {IDI_LAST_PAGE, ":/panelvue/icons/last-page.svg"},
        {IDI_ZOOM_IN, ":/panelvue/icons/zoom-in.svg"},
        {IDI_ZOOM_OUT, ":/panelvue/icons/zoom-out.svg"},
    };
}

}  // namespace

const ResourceModule& ProgramResources() {
    static const ResourceModule resources{
        {{IDR_MAINFRAME, MainMenu()}},
        {{IDR_MAINFRAME, MainAccelerators()}},
        {{IDR_MAINFRAME, MainToolBar()}},
        StringTable(),
        Icons(),
    };
    return resources;
}
