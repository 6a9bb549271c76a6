// Watches how long a window's program takes to answer: sends it the window manager's ping
// (_NET_WM_PING) every two milliseconds and notes when each answer comes back to the root
// window. A program answers a ping when its GUI thread next handles its events, so the longest
// wait for an answer is the longest stall of that thread.
//
// Usage: pingwatch WINDOW   (the display comes from DISPLAY)
// Lines on standard input name the part of the run that follows ("mark NAME"); at the end of
// standard input, one line a part: "NAME longest-wait-ms answers".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Often enough that a stall is measured to within a few milliseconds, seldom enough that the
// pings are no load.
constexpr auto kPingInterval = std::chrono::milliseconds(2);

struct Part {
    std::string name;
    double longest = 0;
    long answers = 0;
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pingwatch WINDOW\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "pingwatch: cannot connect to the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    // Answers go to the root window, for the window manager; this client listens there too.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::mutex mutex;
    std::map<std::uint32_t, Clock::time_point> waiting; // pings sent, by their number
    std::vector<Part> parts{{"start"}};
    std::atomic<bool> done = false;

    std::thread answers([&] {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const auto type = static_cast<std::uint8_t>(event->response_type & 0x7F);
            if (type == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == protocols && message->data.data32[0] == ping &&
                    message->data.data32[2] == window) {
                    const auto now = Clock::now();
                    const std::lock_guard lock(mutex);
                    if (const auto sent = waiting.find(message->data.data32[1]);
                        sent != waiting.end()) {
                        const double ms =
                            std::chrono::duration<double, std::milli>(now - sent->second).count();
                        parts.back().longest = std::max(parts.back().longest, ms);
                        ++parts.back().answers;
                        waiting.erase(sent);
                    }
                }
            }
            std::free(event);
            if (done)
                break;
        }
    });

    std::thread pings([&] {
        for (std::uint32_t number = 1; !done; ++number) {
            xcb_client_message_event_t message = {};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = protocols;
            message.data.data32[0] = ping;
            message.data.data32[1] = number;
            message.data.data32[2] = window;
            {
                const std::lock_guard lock(mutex);
                waiting.emplace(number, Clock::now());
                // A ping that waits longer than any other is what counts; the oldest unanswered
                // one is charged to the part it is still waiting in.
                if (!waiting.empty()) {
                    const double ms = std::chrono::duration<double, std::milli>(
                                          Clock::now() - waiting.begin()->second)
                                          .count();
                    parts.back().longest = std::max(parts.back().longest, ms);
                }
            }
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&message));
            xcb_flush(connection);
            std::this_thread::sleep_for(kPingInterval);
        }
    });

    for (std::string line; std::getline(std::cin, line);) {
        if (line.rfind("mark ", 0) == 0) {
            const std::lock_guard lock(mutex);
            parts.push_back({line.substr(5)});
        }
    }
    done = true;
    pings.join();
    // Wakes the answering thread with one more event of its own.
    xcb_client_message_event_t wake = {};
    wake.response_type = XCB_CLIENT_MESSAGE;
    wake.format = 32;
    wake.window = root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&wake));
    xcb_flush(connection);
    answers.join();
    for (const Part& part : parts)
        std::printf("%s %.1f %ld\n", part.name.c_str(), part.longest, part.answers);
    xcb_disconnect(connection);
    return 0;
}
