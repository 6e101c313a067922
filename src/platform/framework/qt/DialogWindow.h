#pragma once

// Inside the platform layer only: the toolkit window behind a CDialogEx.

#include <QDialog>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "framework/CDialogEx.h"

struct DialogTemplate;
struct ResourceModule;

struct CDialogEx::Window : public QDialog {
    // Makes the window and its controls from the template, laid out in the
    // dialog font, as a child of `parent` (none: a window of its own).
    Window(CDialogEx* owner, const DialogTemplate& dialog, const ResourceModule& resources,
           QWidget* parent);

    // Cleared when the dialog object lets go of its window, so that late
    // events reach nothing.
    CDialogEx* owner;

    // The control with this id; null when there is none (or it is gone).
    QWidget* Control(int id) const;
    // The first control in creation order that Tab stops at; null when none does.
    QWidget* FirstTabStop() const;

    // Enter on the default button and clicks on OK and Cancel come here,
    // and so do Esc and the close box, as they do for every dialog.
    void accept() override;
    void reject() override;

  private:
    void AddControl(QWidget* control, int id, bool tabStop);
    // A click on a button with this id.
    void ButtonClicked(int id);

    std::map<int, QPointer<QWidget>> controls_;
    std::vector<QPointer<QWidget>> tabStops_;
};
