#pragma once

// Inside the platform layer only: the icon control of a dialog.

#include <QIcon>
#include <QWidget>

// An icon of the resources at the standard icon size, drawn from its SVG
// source for the screen's pixel density. An icon that cannot be found or
// drawn leaves the control empty.
class DialogIcon : public QWidget {
  public:
    // The size of a dialog's icon in layout pixels, whatever its template
    // rectangle says: the control sizes itself to the icon.
    static constexpr int kSize = 32;

    // `path` is the icon's SVG source; empty when the resources have none.
    DialogIcon(const QString& path, int iconId, QWidget* parent);

    int IconId() const { return iconId_; }
    const QIcon& Icon() const { return icon_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
    int iconId_;
};
