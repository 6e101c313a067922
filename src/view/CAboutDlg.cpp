#include "view/CAboutDlg.h"

#include "res/ResourceIds.h"

CAboutDlg::CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
