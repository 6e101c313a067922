/*
 * Builds the toolkit window of a CDialogEx from its template. The constructor makes each control,
 * records its id and tab stop through AddControl, links mnemonics, names edits, lays out, and then
 * chains the tab order. Button clicks reach accept or reject by id, and these only forward to the
 * owner's OnOK and OnCancel; neither closes the window itself.
 */
#include "framework/qt/DialogWindow.h"

#include <QAbstractButton>
#include <QApplication>

#include "framework/DialogTemplate.h"
#include "framework/ResourceModule.h"
#include "framework/qt/DialogControls.h"
#include "framework/qt/DialogLayout.h"

CDialogEx::Window::Window(CDialogEx* dialogOwner, const DialogTemplate& dialog,
                          const ResourceModule& resources, QWidget* parent)
    : QDialog(parent), owner(dialogOwner) {
    // The window's object name is the template id, as each control's is its control id.
    setObjectName(QString::number(dialogOwner->TemplateId()));
    setWindowTitle(QString::fromStdString(dialog.caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((dialog.style & WS_SYSMENU) != 0)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    // Every control shows in the dialog font, which the layout is measured in.
    setFont(QApplication::font());

    std::vector<QWidget*> made;
    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* control = MakeDialogControl(item, resources, this);
        AddControl(control, item.id, IsTabStop(item));
        made.push_back(control);
    }
    LinkMnemonics(dialog.items, made);
    NameEditsByLabels(dialog.items, made);
    // Layout comes after LinkMnemonics, which may strip the "&" from a static's text, so the
    // widths measured match the text shown.
    setFixedSize(LayOutDialog(dialog, font(), made));
    // Tab visits the tab stops in creation order.
    for (size_t i = 1; i < tabStops_.size(); ++i)
        QWidget::setTabOrder(tabStops_[i - 1], tabStops_[i]);
}

void CDialogEx::Window::AddControl(QWidget* control, int id, bool tabStop) {
    // The first control made with an id keeps it, so Control never finds a later duplicate. Id 0
    // is never recorded.
    if (id != 0 && controls_.count(id) == 0) controls_[id] = control;
    if (tabStop) tabStops_.push_back(control);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, [this, id] { ButtonClicked(id); });
}

QWidget* CDialogEx::Window::Control(int id) const {
    auto found = controls_.find(id);
    return found != controls_.end() ? found->second.data() : nullptr;
}

QWidget* CDialogEx::Window::FirstTabStop() const {
    for (const QPointer<QWidget>& control : tabStops_)
        if (control != nullptr && control->isEnabled()) return control;
    return nullptr;
}

void CDialogEx::Window::ButtonClicked(int id) {
    // Clicks on buttons with any other id do nothing here.
    if (id == IDOK)
        accept();
    else if (id == IDCANCEL)
        reject();
}

void CDialogEx::Window::accept() {
    if (owner != nullptr) owner->OnOK();
}

void CDialogEx::Window::reject() {
    if (owner != nullptr) owner->OnCancel();
}
