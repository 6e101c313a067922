/*
 * Turns a frame's accelerator table into toolkit shortcuts on its window. Each entry's virtual-key
 * code is mapped to a toolkit key and its modifier bits to toolkit modifiers. A shortcut is then
 * made on the window that sends the entry's command along the frame's route. The frame pointer is
 * checked each time a shortcut fires, because the window can outlive its frame while it waits for
 * deferred deletion.
 */
#include "framework/qt/Accelerators.h"

#include <QShortcut>
#include <iterator>

#include "framework/VirtualKeys.h"

namespace {

struct NamedKey {
    int virtualKey;
    Qt::Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
    {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},   {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},       {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},      {VK_INSERT, Qt::Key_Insert}, {VK_DELETE, Qt::Key_Delete},
};

Qt::Key QtKeyOf(int virtualKey) {
    // This relies on the toolkit numbering letters and digits in a row: 'C' (67) gives Key_A + 2,
    // which is Key_C.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key(Qt::Key_A + (virtualKey - 'A'));
    if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key(Qt::Key_0 + (virtualKey - '0'));
    // VK_F1 is 112, so codes 112 to 135 map to F1 to F24; 116, for example, gives F5.
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24)
        return Qt::Key(Qt::Key_F1 + (virtualKey - VK_F1));
    for (const NamedKey& named : kNamedKeys)
        if (named.virtualKey == virtualKey) return named.key;
    return Qt::Key_unknown;
}

}  // namespace

QKeyCombination KeyCombinationOf(const AcceleratorEntry& entry) {
    Qt::Key key = QtKeyOf(entry.virtualKey);
    // A key with no mapping gives an empty combination, which InstallAccelerators skips.
    if (key == Qt::Key_unknown) return QKeyCombination();
    Qt::KeyboardModifiers modifiers;
    if (entry.modifiers & FCONTROL) modifiers |= Qt::ControlModifier;
    if (entry.modifiers & FSHIFT) modifiers |= Qt::ShiftModifier;
    if (entry.modifiers & FALT) modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, key);
}

void InstallAccelerators(CFrameWnd::Window& window, const std::vector<AcceleratorEntry>& table) {
    for (const AcceleratorEntry& entry : table) {
        QKeyCombination keys = KeyCombinationOf(entry);
        if (keys.key() == Qt::Key_unknown || keys.toCombined() == 0) continue;
        auto* shortcut = new QShortcut(QKeySequence(keys), &window);
        // The shortcut fires while the focus is anywhere inside this top-level window, but not in
        // other windows.
        shortcut->setContext(Qt::WindowShortcut);
        unsigned command = entry.command;
        // The command is captured by value. The window is captured by reference, which holds
        // because the shortcut is the window's child and the connection's context is the window.
        QObject::connect(shortcut, &QShortcut::activated, &window, [&window, command] {
            if (window.frame != nullptr) window.frame->RouteCommand(command);
        });
    }
}
