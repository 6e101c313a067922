#pragma once

#include "framework/CDialogEx.h"

// The program's name, version and notice, with its icon, over the main window.
class CAboutDlg : public CDialogEx {
  public:
    CAboutDlg();
};
