#pragma once

// Inside the platform layer only: the controls of a dialog template.

#include <vector>

class QWidget;
struct DialogItemTemplate;
struct ResourceModule;

// Makes the control of one template item inside `parent`, not yet placed,
// with the control id (if any) as its object name.
QWidget* MakeDialogControl(const DialogItemTemplate& item, const ResourceModule& resources,
                           QWidget* parent);

// Whether Tab stops at the item's control. Static texts and icons never take
// the focus, whatever their style says.
bool IsTabStop(const DialogItemTemplate& item);

// Gives each static text whose text marks a mnemonic ("&x") the control its
// key moves the focus to: the next tab stop in creation order. `controls`
// and `items` run in parallel.
void LinkMnemonics(const std::vector<DialogItemTemplate>& items,
                   const std::vector<QWidget*>& controls);

// Names each edit for assistive technology after the static text just before
// it in the template, its label on screen; an edit has no text of its own
// that says what it holds. A mnemonic's "&" is not part of the name.
void NameEditsByLabels(const std::vector<DialogItemTemplate>& items,
                       const std::vector<QWidget*>& controls);
