#pragma once

#include <memory>
#include <string>

#include "framework/DataExchange.h"
#include "framework/DialogResults.h"

class CFrameWnd;
class CScrollView;
struct ResourceModule;

// A modal dialog made from a dialog template of the resources: its window
// and controls exist only while DoModal runs. A derived dialog fills its
// controls in OnInitDialog and reads them back in OnOK, both through
// DoDataExchange.
class CDialogEx {
  public:
    // Over the application's main window; a window of its own when there is
    // none. The template comes from the application's resources.
    explicit CDialogEx(int templateId);
    // Over the window of a view or a frame, with the template from that
    // frame's resources (the application's when the frame has none). The
    // parent must exist when DoModal starts; it may go while the dialog is
    // up, and takes the dialog with it.
    CDialogEx(int templateId, CScrollView* parent);
    CDialogEx(int templateId, CFrameWnd* parent);
    virtual ~CDialogEx();
    CDialogEx(const CDialogEx&) = delete;
    CDialogEx& operator=(const CDialogEx&) = delete;

    // Makes the window, runs OnInitDialog, shows the dialog modal to its
    // parent's window and runs its own event loop until the dialog ends;
    // then the window is deleted. Returns the result EndDialog was given:
    // IDOK or IDCANCEL for OK and Cancel, IDCANCEL when the parent took the
    // dialog with it, and -1 when the template cannot be found or the
    // dialog is up already.
    int DoModal();

    // The window and its controls exist and are not shown yet. The base
    // fills the controls (UpdateData(false)) and returns true: the focus
    // then goes to the first tab stop. A dialog that puts the focus
    // somewhere itself returns false.
    virtual bool OnInitDialog();
    // Binds variables to controls, with DDX_Text; the base binds nothing.
    virtual void DoDataExchange(DataExchange& exchange);
    // Fills the controls from the variables (false) or the variables from
    // the controls (true). False when there is no window or a binding failed.
    bool UpdateData(bool saveAndValidate = true);
    // The OK button (id IDOK), or Enter on the default button when that is
    // OK: reads the controls back and, when that worked, ends with IDOK.
    virtual void OnOK();
    // Esc, the close box, or a button with id IDCANCEL: ends with IDCANCEL.
    virtual void OnCancel();
    // Ends the dialog; DoModal returns `result`. Called from OnInitDialog,
    // the dialog is never shown.
    void EndDialog(int result);

    // A control's text (see DDX_Text); false when there is no such control.
    bool GetDlgItemText(int controlId, std::string& text) const;
    bool SetDlgItemText(int controlId, const std::string& text);

    int TemplateId() const { return templateId_; }

    struct Window;
    // The toolkit window while DoModal runs; null otherwise.
    Window* window() const;

  private:
    // Where the window goes and which resources hold the template.
    struct Placement;
    Placement Place() const;

    int templateId_;
    CScrollView* parentView_ = nullptr;
    CFrameWnd* parentFrame_ = nullptr;
    struct Native;
    std::unique_ptr<Native> native_;
    int result_ = IDCANCEL;
    bool ended_ = false;
};
