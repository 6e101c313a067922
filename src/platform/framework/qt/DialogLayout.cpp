#include "framework/qt/DialogLayout.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "framework/DialogTemplate.h"
#include "framework/qt/DialogIcon.h"
#include "framework/qt/DialogUnits.h"

// Templates were laid out for a narrower font than the desktop's, so a label
// that just fitted there may be cut off here. A static text whose text needs
// more width than its converted rectangle is widened to its text, from its
// left edge; the controls around it stay where they are. The template keeps
// a right margin between its rightmost control and the dialog's edge; a
// widened label that ends inside that margin (or beyond the edge) widens the
// dialog just enough to keep the margin after it. Nothing is ever narrowed,
// and a dialog whose labels all fit keeps its converted size exactly.
QSize LayOutDialog(const DialogTemplate& dialog, const QFont& font,
                   const std::vector<QWidget*>& controls) {
    const DialogUnits units = DialogUnits::ForFont(font);
    int width = units.ToPixelsX(dialog.width);
    const int height = units.ToPixelsY(dialog.height);

    int rightmost = 0;
    for (const DialogItemTemplate& item : dialog.items)
        rightmost = std::max(rightmost, units.ToPixelsX(item.x) + units.ToPixelsX(item.cx));
    const int margin = std::max(0, width - rightmost);

    for (size_t i = 0; i < controls.size() && i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        QRect place = units.ToPixels(item.x, item.y, item.cx, item.cy);
        if (item.kind == DialogItemKind::Icon)
            place.setSize(QSize(DialogIcon::kSize, DialogIcon::kSize));
        if (auto* label = qobject_cast<QLabel*>(controls[i])) {
            label->ensurePolished();
            const int needed = label->sizeHint().width();
            if (needed > place.width()) {
                place.setWidth(needed);
                width = std::max(width, place.x() + place.width() + margin);
            }
        }
        controls[i]->setGeometry(place);
    }
    return QSize(width, height);
}
