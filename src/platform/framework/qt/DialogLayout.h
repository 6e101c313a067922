#pragma once

// Inside the platform layer only: placing a dialog's controls.

#include <QSize>
#include <vector>

class QFont;
class QWidget;
struct DialogTemplate;

// Places each control (one per template item, in the items' order) at its
// template rectangle converted from dialog units in `font`, the dialog's, and
// returns the size of the dialog's client area. Static texts that would be
// cut off are widened, and the dialog with them; see the definition.
QSize LayOutDialog(const DialogTemplate& dialog, const QFont& font,
                   const std::vector<QWidget*>& controls);
