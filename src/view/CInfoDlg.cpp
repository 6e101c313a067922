#include "view/CInfoDlg.h"

#include "strings/ResourceIds.h"

CInfoDlg::CInfoDlg(CScrollView* parent) : CDialogEx(IDD_INFO, parent) {}

void CInfoDlg::DoDataExchange(DataExchange& exchange) {
    CDialogEx::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_INFO_TITLE, title);
    DDX_Text(exchange, IDC_INFO_AUTHORS, authors);
    DDX_Text(exchange, IDC_INFO_PUBLISHER, publisher);
    DDX_Text(exchange, IDC_INFO_PUBLICATION_YEAR, publicationYear);
    DDX_Text(exchange, IDC_INFO_CONTRIBUTOR, contributor);
    DDX_Text(exchange, IDC_INFO_RIGHTS, rights);
    DDX_Text(exchange, IDC_INFO_IBSN, ibsn);
}

// The fields are filled once more after the base has filled them; the
// focus then goes to the first tab stop, the OK button.
bool CInfoDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    UpdateData(false);
    return true;
}
