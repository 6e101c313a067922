#pragma once

// Resource and command ids, in the numbering the program's resources are written in.

// The main frame's menu, accelerators, toolbar, document string and icon.
constexpr int IDR_MAINFRAME = 128;

// Dialogs.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_INFO = 323;

// The book information dialog's fields.
constexpr int IDC_INFO_TITLE = 33335;
constexpr int IDC_INFO_AUTHORS = 33337;
constexpr int IDC_INFO_PUBLISHER = 33339;
constexpr int IDC_INFO_PUBLICATION_YEAR = 33341;
constexpr int IDC_INFO_IBSN = 33343;
constexpr int IDC_INFO_CONTRIBUTOR = 33345;
constexpr int IDC_INFO_RIGHTS = 33347;

// Toolbar icons.
constexpr int IDI_FIRST_PAGE = 312;
constexpr int IDI_LAST_PAGE = 314;
constexpr int IDI_NEXT_PAGE = 315;
constexpr int IDI_OPEN = 316;
constexpr int IDI_PREVIOUS_PAGE = 317;
constexpr int IDI_ZOOM_IN = 318;
constexpr int IDI_ZOOM_OUT = 319;

// The status bar's link pane, and the link control inside it.
constexpr unsigned ID_LINK_PANE = 310;

// The reader's own commands.
constexpr unsigned ID_DELETE = 32774;
constexpr unsigned ID_FILE_PROPERTIES = 32775;
constexpr unsigned ID_NEXT_IMAGE = 32777;
constexpr unsigned ID_SHOW_FIRST_PAGE = 32778;
constexpr unsigned ID_SHOW_LAST_PAGE = 32779;
constexpr unsigned ID_ROTATE_RIGHT = 32784;
constexpr unsigned ID_ROTATE_LEFT = 32785;
constexpr unsigned ID_FIT_TO_WINDOW = 32786;
constexpr unsigned ID_ZOOM_IN = 32787;
constexpr unsigned ID_ZOOM_OUT = 32788;
constexpr unsigned ID_SLIDE_SHOW = 32790;
constexpr unsigned ID_FULL_SCREEN = 32791;
constexpr unsigned ID_PREVIOUS_IMAGE = 32792;
constexpr unsigned ID_INFORMATION_TEXT = 32805;
constexpr unsigned ID_FIND = 32806;
constexpr unsigned ID_COPY = 32807;
constexpr unsigned ID_FIRST_PAGE = 32808;
constexpr unsigned ID_UNUSED_TEXT = 32809;
constexpr unsigned ID_PREVIOUS_PAGE = 32810;
constexpr unsigned ID_NEXT_PAGE = 32811;
constexpr unsigned ID_LAST_PAGE = 32812;
constexpr unsigned ID_SELECT_ALL = 32813;
constexpr unsigned ID_BOOK_INFORMATION = 32815;

// The framework's commands, in its numbering.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
