#include "framework/CMFCLinkCtrl.h"

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/UrlOpener.h"
#include "framework/qt/ChildWidget.h"
#include "framework/qt/LinkButton.h"
#include "framework/qt/NativeWidgets.h"

CMFCLinkCtrl::CMFCLinkCtrl() = default;

// The window goes before this part of the object, so that no click can
// reach a link that is half gone.
CMFCLinkCtrl::~CMFCLinkCtrl() {
    DestroyWindow();
}

bool CMFCLinkCtrl::Create(const std::string& caption, CStatusBar* parent, unsigned id) {
    QWidget* barWidget = NativeWidget(parent);
    if (barWidget == nullptr || IsCreated()) return false;
    auto* button = new LinkButton(QString::fromStdString(caption), barWidget);
    button->setGeometry(0, 0, 0, 0);
    QObject::connect(button, &LinkButton::clicked, button, [this] { OnClicked(); });
    native()->widget = button;
    JoinBar(parent, id);
    button->show();
    return true;
}

void CMFCLinkCtrl::SizeToContent(bool centreVertically, bool centreHorizontally) {
    QWidget* widget = native()->widget;
    if (widget == nullptr) return;
    QRect old = widget->geometry();
    QRect sized(old.topLeft(), widget->sizeHint());
    if (centreHorizontally) sized.moveLeft(old.left() + (old.width() - sized.width()) / 2);
    if (centreVertically) sized.moveTop(old.top() + (old.height() - sized.height()) / 2);
    widget->setGeometry(sized);
}

void CMFCLinkCtrl::OnClicked() {
    if (!url_.empty()) OpenUrlInBrowser(url_);
    // The bar passes its controls' commands on to its frame.
    CStatusBar* bar = GetParentBar();
    CFrameWnd* frame = bar != nullptr ? bar->GetParentFrame() : nullptr;
    if (frame != nullptr) frame->RouteCommand(GetDlgCtrlID());
}
