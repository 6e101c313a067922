#include "framework/qt/FrameExtentsQuestion.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

namespace {

// Window managers answer within milliseconds; a busy one is waited for this
// long at most before the window is shown without the answer (and fitted to
// its frame once framed, as it would be anyway).
constexpr auto kAnswerWait = std::chrono::milliseconds(250);
constexpr auto kPollInterval = std::chrono::microseconds(250);

constexpr std::string_view kAtomNames[] = {
    "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",      "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",       "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"};
enum Atom { kSupportingCheck, kSupported, kRequest, kExtents, kWindowType, kNormalType };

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

// A window manager that follows the desktop's rules names its own window on
// the root, and that window names itself back (a name left by one that has
// ended names nothing).
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t check) {
    auto named = Property(connection, root, check, XCB_ATOM_WINDOW);
    if (named == nullptr) return false;
    xcb_window_t manager = Items(*named)[0];
    auto back = Property(connection, manager, check, XCB_ATOM_WINDOW);
    return back != nullptr && Items(*back)[0] == manager;
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
              xcb_atom_t request, xcb_atom_t extents) {
    auto list = Property(connection, root, supported, XCB_ATOM_ATOM);
    if (list == nullptr) return false;
    bool hasRequest = false, hasExtents = false;
    for (uint32_t atom : Items(*list)) {
        hasRequest = hasRequest || atom == request;
        hasExtents = hasExtents || atom == extents;
    }
    return hasRequest && hasExtents;
}

}  // namespace

FrameExtentsQuestion::FrameExtentsQuestion() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    connection_ = x11 != nullptr ? x11->connection() : nullptr;
    if (connection_ == nullptr) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    if (screens.rem == 0) {
        connection_ = nullptr;
        return;
    }
    root_ = screens.data->root;
    // All the names asked for at once: one wait for the server, not six.
    xcb_intern_atom_cookie_t cookies[std::size(kAtomNames)];
    for (size_t i = 0; i < std::size(kAtomNames); ++i)
        cookies[i] = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(kAtomNames[i].size()),
                                     kAtomNames[i].data());
    for (size_t i = 0; i < std::size(kAtomNames); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        atoms_[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // Asked before the window is built, while the server has little else to
    // do: whether anyone will answer at all.
    if (!WindowManagerRuns(connection_, root_, atoms_[kSupportingCheck])) {
        answered_ = true;
        answer_ = QMargins();
        return;
    }
    if (!Supports(connection_, root_, atoms_[kSupported], atoms_[kRequest], atoms_[kExtents])) {
        answered_ = true;
        return;
    }
    probe_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, probe_, atoms_[kWindowType],
                        XCB_ATOM_ATOM, 32, 1, &atoms_[kNormalType]);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = probe_;
    event.type = atoms_[kRequest];
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

FrameExtentsQuestion::~FrameExtentsQuestion() {
    Forget();
}

std::optional<QMargins> FrameExtentsQuestion::Answer() {
    if (!answered_) {
        answer_ = Await();
        answered_ = true;
        Forget();
    }
    return answer_;
}

std::optional<QMargins> FrameExtentsQuestion::Await() {
    if (connection_ == nullptr || probe_ == 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    do {
        auto extents = Property(connection_, probe_, atoms_[kExtents], XCB_ATOM_CARDINAL);
        if (extents != nullptr && Items(*extents).size() >= 4) {
            auto items = Items(*extents);
            // Left, right, top, bottom.
            return QMargins(static_cast<int>(items[0]), static_cast<int>(items[2]),
                            static_cast<int>(items[1]), static_cast<int>(items[3]));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void FrameExtentsQuestion::Forget() {
    if (connection_ == nullptr || probe_ == 0) return;
    xcb_destroy_window(connection_, probe_);
    xcb_flush(connection_);
    probe_ = 0;
}
