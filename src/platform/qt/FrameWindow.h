#pragma once

// Inside the platform layer only: the toolkit window behind a CFrameWnd.

#include <QMainWindow>
#include <QPointer>
#include <utility>
#include <vector>

#include "platform/CFrameWnd.h"

class QAction;
class QMenuBar;

// The frame's menu bar, handed out as the frame's menu.
struct Menu {
    QPointer<QMenuBar> bar;
};

struct CFrameWnd::Window : public QMainWindow {
    explicit Window(CFrameWnd* owner);

    // Cleared when the frame lets go of its window, so late events go nowhere.
    CFrameWnd* frame;
    Menu menu;

    // Triggering the action routes its command; its enabled state follows
    // whether the command is handled.
    void BindCommandAction(QAction* action, unsigned id);
    // Enables each bound action by whether its command is handled now.
    void UpdateCommandActions();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    std::vector<std::pair<QPointer<QAction>, unsigned>> commandActions_;
};
