#pragma once

#include <string>

#include "framework/CDialogEx.h"

// The book's details, each in a read-only field, over the reader view. The
// fields show what the members hold when the dialog comes up.
class CInfoDlg : public CDialogEx {
  public:
    explicit CInfoDlg(CScrollView* parent);

    std::string title;
    std::string authors;
    std::string publisher;
    std::string publicationYear;
    std::string contributor;
    std::string rights;
    std::string ibsn;

  protected:
    void DoDataExchange(DataExchange& exchange) override;
    bool OnInitDialog() override;
};
