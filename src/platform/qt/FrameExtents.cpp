#include "qt/FrameExtents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

namespace {

// Window managers answer at once; a busy one is waited for this long at most
// before the window is shown without the answer (and shrunk to its frame
// once framed, as it would be anyway).
constexpr auto kAnswerWait = std::chrono::milliseconds(250);
constexpr auto kPollInterval = std::chrono::microseconds(500);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A property of 32-bit items, or nothing where the window has none.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t name, xcb_atom_t type) {
    xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, name, type, 0, 1024);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) == 0)
        return nullptr;
    return reply;
}

std::span<const uint32_t> Items(const xcb_get_property_reply_t& reply) {
    const auto* items = static_cast<const uint32_t*>(
        xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(&reply)));
    return {items, static_cast<size_t>(xcb_get_property_value_length(&reply)) / sizeof(uint32_t)};
}

struct DesktopAtoms {
    xcb_atom_t supportingCheck;
    xcb_atom_t supported;
    xcb_atom_t request;
    xcb_atom_t extents;
    xcb_atom_t windowType;
    xcb_atom_t normalType;
};

// All four asked for at once: one wait for the server, not four.
DesktopAtoms InternAtoms(xcb_connection_t* connection) {
    constexpr std::string_view kNames[] = {
        "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",      "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_FRAME_EXTENTS",       "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"};
    xcb_intern_atom_cookie_t cookies[std::size(kNames)];
    for (size_t i = 0; i < std::size(kNames); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(kNames[i].size()),
                                     kNames[i].data());
    xcb_atom_t atoms[std::size(kNames)];
    for (size_t i = 0; i < std::size(kNames); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5]};
}

// A window manager that follows the desktop's rules names its own window on
// the root and that window names itself back.
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root, const DesktopAtoms& atoms) {
    auto check = Property(connection, root, atoms.supportingCheck, XCB_ATOM_WINDOW);
    if (check == nullptr) return false;
    xcb_window_t manager = Items(*check)[0];
    auto back = Property(connection, manager, atoms.supportingCheck, XCB_ATOM_WINDOW);
    return back != nullptr && Items(*back)[0] == manager;
}

bool TakesRequest(xcb_connection_t* connection, xcb_window_t root, const DesktopAtoms& atoms) {
    auto supported = Property(connection, root, atoms.supported, XCB_ATOM_ATOM);
    if (supported == nullptr) return false;
    bool request = false, extents = false;
    for (uint32_t atom : Items(*supported)) {
        request = request || atom == atoms.request;
        extents = extents || atom == atoms.extents;
    }
    return request && extents;
}

void SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                 xcb_atom_t request) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

}  // namespace

std::optional<QMargins> FrameExtentsOfNormalWindow() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 0) return std::nullopt;
    xcb_window_t root = screens.data->root;

    const DesktopAtoms atoms = InternAtoms(connection);
    if (!WindowManagerRuns(connection, root, atoms)) return QMargins();
    if (!TakesRequest(connection, root, atoms)) return std::nullopt;

    // A window of our own that is never shown stands for the program's
    // windows: the toolkit's own is not made before its first show, which
    // places it as a frame's corner rather than a client's.
    xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, probe, atoms.windowType, XCB_ATOM_ATOM,
                        32, 1, &atoms.normalType);
    SendRequest(connection, root, probe, atoms.request);
    std::optional<QMargins> margins;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    do {
        auto extents = Property(connection, probe, atoms.extents, XCB_ATOM_CARDINAL);
        if (extents != nullptr && Items(*extents).size() >= 4) {
            auto items = Items(*extents);
            // Left, right, top, bottom.
            margins = QMargins(static_cast<int>(items[0]), static_cast<int>(items[2]),
                               static_cast<int>(items[1]), static_cast<int>(items[3]));
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return margins;
}
