#pragma once

// Inside the platform layer only: the toolkit widget behind a CMFCLinkCtrl.

#include <QAbstractButton>

// A button drawn as a hyperlink: its text in the link colour, underlined
// while the pointer is over it, grey while disabled. The pointer becomes a
// pointing hand over it. It takes no keyboard focus, so it never steals the
// keys from the reader's view.
class LinkButton : public QAbstractButton {
  public:
    LinkButton(const QString& text, QWidget* parent);

    // The text with a small margin around it.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool hovered_ = false;
    // Kept apart from the button's own text, which would turn an "&" of
    // the address into a keyboard shortcut.
    QString caption_;
};
