/*
 * Runs a dialog built from a resource template as a modal toolkit window. DoModal picks a parent
 * and the resources holding the template, then builds the window. OnInitDialog fills the controls
 * through UpdateData and DoDataExchange, the window's event loop runs, and the window is deleted
 * before the result is returned. OnOK reads the controls back and ends the dialog only if every
 * binding succeeded. EndDialog may be called before the loop starts, and the loop is then skipped.
 * GetDlgItemText and SetDlgItemText find a control by id and handle edits, labels and buttons.
 */
#include "framework/CDialogEx.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "framework/CFrameWnd.h"
#include "framework/CScrollView.h"
#include "framework/CWinApp.h"
#include "framework/ResourceModule.h"
#include "framework/qt/DialogWindow.h"
#include "framework/qt/NativeWidgets.h"

// The window lives only while DoModal runs. It is a child of the parent's
// window, which may delete it first: the guarded pointer then reads null.
struct CDialogEx::Native {
    QPointer<Window> window;
};

struct CDialogEx::Placement {
    QWidget* parent = nullptr;
    const ResourceModule* resources = nullptr;
};

CDialogEx::CDialogEx(int templateId)
    : templateId_(templateId), native_(std::make_unique<Native>()) {}

CDialogEx::CDialogEx(int templateId, CScrollView* parent) : CDialogEx(templateId) {
    parentView_ = parent;
}

CDialogEx::CDialogEx(int templateId, CFrameWnd* parent) : CDialogEx(templateId) {
    parentFrame_ = parent;
}

CDialogEx::~CDialogEx() {
    // The window's owner is cleared first, so the window stops referring to this object before it
    // is deleted.
    if (Window* window = native_->window) {
        window->owner = nullptr;
        delete window;
    }
}

CDialogEx::Window* CDialogEx::window() const {
    return native_->window;
}

CDialogEx::Placement CDialogEx::Place() const {
    CWinApp* application = CWinApp::Current();
    Placement placement;
    CFrameWnd* frame = parentFrame_;
    // A parent view takes precedence over a parent frame; with neither, the application's main
    // window is used. Resources come from that frame (for a view, the view's own frame), falling
    // back to the application's resources.
    if (parentView_ != nullptr) {
        placement.parent = NativeWidget(parentView_);
        frame = parentView_->GetParentFrame();
    } else if (parentFrame_ != nullptr) {
        placement.parent = NativeWidget(parentFrame_);
    } else if (application != nullptr) {
        frame = application->GetMainWnd();
        placement.parent = NativeWidget(frame);
    }
    if (frame != nullptr) placement.resources = frame->Resources();
    if (placement.resources == nullptr && application != nullptr)
        placement.resources = application->Resources();
    return placement;
}

int CDialogEx::DoModal() {
    // A second DoModal while one is running returns -1, as does a missing template or missing
    // resources.
    if (native_->window != nullptr) return -1;
    const Placement placement = Place();
    if (placement.resources == nullptr) return -1;
    auto found = placement.resources->dialogs.find(templateId_);
    if (found == placement.resources->dialogs.end()) return -1;

    ended_ = false;
    // This is the answer when the loop ends without EndDialog having been called.
    result_ = IDCANCEL;
    auto* window = new Window(this, found->second, *placement.resources, placement.parent);
    // Modal to the window it belongs to, as the user expects of a dialog
    // over the reader; one without a parent holds the whole program.
    window->setWindowModality(placement.parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    native_->window = window;

    // The window is checked again because its parent may have deleted it, and the guarded pointer
    // then reads null.
    if (OnInitDialog() && native_->window != nullptr) {
        // Set before the window shows, so that it comes up with the focus there.
        if (QWidget* first = native_->window->FirstTabStop()) first->setFocus(Qt::TabFocusReason);
    }
    // If OnInitDialog already ended the dialog, its result is returned without the window ever
    // being shown.
    if (!ended_ && native_->window != nullptr) native_->window->exec();

    if (Window* left = native_->window) {
        left->owner = nullptr;
        delete left;
    }
    return ended_ ? result_ : IDCANCEL;
}

bool CDialogEx::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialogEx::DoDataExchange(DataExchange&) {}

bool CDialogEx::UpdateData(bool saveAndValidate) {
    // Without a live window, meaning before or after DoModal, nothing is exchanged and the call
    // reports failure.
    if (native_->window == nullptr) return false;
    DataExchange exchange{this, saveAndValidate};
    DoDataExchange(exchange);
    return !exchange.failed;
}

void CDialogEx::OnOK() {
    // A failed binding keeps the dialog open, with the result unchanged.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialogEx::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialogEx::EndDialog(int result) {
    if (native_->window == nullptr) return;
    result_ = result;
    ended_ = true;
    // Before exec, the window is simply never shown.
    if (native_->window->isVisible()) native_->window->done(result);
}

bool CDialogEx::GetDlgItemText(int controlId, std::string& text) const {
    QWidget* control = native_->window != nullptr ? native_->window->Control(controlId) : nullptr;
    // The kinds are tried in order. An unknown id or any other kind of control returns false and
    // leaves `text` as it was.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = edit->text().toStdString();
    else if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text().toStdString();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text().toStdString();
    else
        return false;
    return true;
}

bool CDialogEx::SetDlgItemText(int controlId, const std::string& text) {
    QWidget* control = native_->window != nullptr ? native_->window->Control(controlId) : nullptr;
    const QString shown = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(shown);
        // The start of a long text shows, as when the field was filled anew.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(shown);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(shown);
    } else {
        return false;
    }
    return true;
}
