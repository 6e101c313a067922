/*
 * Builds the about box from the IDD_ABOUTBOX dialog resource.
 */
#include "view/CAboutDlg.h"

#include "strings/ResourceIds.h"

CAboutDlg::CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
