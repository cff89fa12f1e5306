// The portal's FileChooser.OpenFile: the call returns a request object at once, and the request's
// Response signal carries the chosen URIs once the grown-up has answered.
#include "engine/sdl/FilePicker.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kToken = "kidsaw_pick";

struct BusDeleter {
    void operator()(sd_bus* b) const { sd_bus_flush_close_unref(b); }
};
struct MessageDeleter {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
using Message = std::unique_ptr<sd_bus_message, MessageDeleter>;
struct SlotDeleter {
    void operator()(sd_bus_slot* s) const { sd_bus_slot_unref(s); }
};
using Slot = std::unique_ptr<sd_bus_slot, SlotDeleter>;

std::string why(int r) {
    return std::string(std::strerror(-r));
}

// What the Response signal said.
struct Answer {
    bool came = false;
    bool portalLeft = false;     // the portal's name lost its owner before answering
    std::uint32_t response = 2;  // 0 chosen, 1 cancelled, 2 ended otherwise
    std::vector<std::string> uris;
};

// Reads the results' "uris" (an array of strings) out of Response(u, a{sv}).
int onResponse(sd_bus_message* m, void* data, sd_bus_error*) {
    auto& answer = *static_cast<Answer*>(data);
    answer.came = true;
    if (sd_bus_message_read(m, "u", &answer.response) < 0)
        return 0;
    if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0)
        return 0;
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read(m, "s", &key) < 0)
            return 0;
        if (std::string_view(key) == "uris" && sd_bus_message_enter_container(m, 'v', "as") > 0) {
            char** list = nullptr;
            if (sd_bus_message_read_strv(m, &list) >= 0 && list) {
                for (char** u = list; *u; ++u) {
                    answer.uris.emplace_back(*u);
                    std::free(*u);
                }
                std::free(list);
            }
            sd_bus_message_exit_container(m);
        } else {
            sd_bus_message_skip(m, "v");
        }
        sd_bus_message_exit_container(m);
    }
    return 0;
}

// NameOwnerChanged(name, old owner, new owner) for the portal's name: an empty new owner is the portal
// gone (ended or crashed), and no Response will ever come.
int onOwnerChanged(sd_bus_message* m, void* data, sd_bus_error*) {
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &before, &after) >= 0 && after && !*after)
        static_cast<Answer*>(data)->portalLeft = true;
    return 0;
}

// The chooser's options: our handle token (so the request's path is known before the call), modal, and
// one filter of pictures.
int appendOptions(sd_bus_message* m) {
    int r = sd_bus_message_open_container(m, 'a', "{sv}");
    if (r >= 0)
        r = sd_bus_message_append(m, "{sv}", "handle_token", "s", kToken);
    if (r >= 0)
        r = sd_bus_message_append(m, "{sv}", "modal", "b", 1);
    if (r >= 0)
        r = sd_bus_message_append(m, "{sv}", "filters", "a(sa(us))", 1, "Pictures", 2, 0u, "image/jpeg", 0u,
                                  "image/png");
    if (r >= 0)
        r = sd_bus_message_close_container(m);
    return r;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::filesystem::path> pathOfFileUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    uri.remove_prefix(kScheme.size());
    // "file://host/path": only the local host's (empty, or "localhost").
    const auto slash = uri.find('/');
    if (slash == std::string_view::npos || (slash != 0 && uri.substr(0, slash) != "localhost"))
        return std::nullopt;
    uri.remove_prefix(slash);
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        if (uri.size() - i < 3)
            return std::nullopt;
        const int hi = hexDigit(uri[i + 1]), lo = hexDigit(uri[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
            return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return std::filesystem::path(path);
}

std::optional<std::filesystem::path> pickWithPortal(SDL_Window*, std::string& error) {
    error.clear();
    sd_bus* raw = nullptr;
    if (const int r = sd_bus_open_user(&raw); r < 0) {
        error = "no session bus: " + why(r);
        return std::nullopt;
    }
    std::unique_ptr<sd_bus, BusDeleter> bus(raw);
    const char* unique = nullptr;
    if (const int r = sd_bus_get_unique_name(bus.get(), &unique); r < 0) {
        error = "no name on the session bus: " + why(r);
        return std::nullopt;
    }
    // The request's path: our unique name without its colon, dots made underscores, and our token.
    std::string sender = unique + 1;
    for (char& c : sender)
        c = c == '.' ? '_' : c;
    const std::string request = std::string(kPortalPath) + "/request/" + sender + "/" + kToken;
    Answer answer;
    // Both matches before the call, so that neither the answer nor the portal's end can slip by.
    sd_bus_slot* rawSlot = nullptr;
    int r = sd_bus_match_signal(bus.get(), &rawSlot, kPortal, request.c_str(),
                                "org.freedesktop.portal.Request", "Response", onResponse, &answer);
    Slot response(rawSlot);
    const std::string owner = std::string(
                                  "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                                  "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='") +
                              kPortal + "'";
    rawSlot = nullptr;
    if (r >= 0)
        r = sd_bus_add_match(bus.get(), &rawSlot, owner.c_str(), onOwnerChanged, &answer);
    Slot left(rawSlot);
    if (r < 0) {
        error = "cannot listen for the chooser's answer: " + why(r);
        return std::nullopt;
    }
    sd_bus_message* call = nullptr;
    r = sd_bus_message_new_method_call(bus.get(), &call, kPortal, kPortalPath,
                                       "org.freedesktop.portal.FileChooser", "OpenFile");
    Message callHeld(call);
    if (r >= 0)
        r = sd_bus_message_append(call, "ss", "", "Choose a picture");
    if (r >= 0)
        r = appendOptions(call);
    sd_bus_error failure = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (r >= 0)
        r = sd_bus_call(bus.get(), call, 0, &failure, &reply);
    Message replyHeld(reply);
    if (r < 0) {
        error = failure.message ? failure.message : why(r);
        sd_bus_error_free(&failure);
        return std::nullopt;
    }
    // The grown-up answers in their own time; the portal leaving the bus, or the bus ending, ends the wait
    // too.
    while (!answer.came && !answer.portalLeft) {
        r = sd_bus_process(bus.get(), nullptr);
        if (r < 0)
            break;
        if (r == 0 && sd_bus_wait(bus.get(), UINT64_MAX) < 0)
            break;
    }
    if (!answer.came) {
        error = "the file chooser went away";
        return std::nullopt;
    }
    if (answer.response != 0 || answer.uris.empty())
        return std::nullopt;
    auto path = pathOfFileUri(answer.uris.front());
    if (!path)
        error = "the file chooser gave " + answer.uris.front() + ", not a local file";
    return path;
}

std::optional<std::filesystem::path> pickOnTerminal() {
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    std::cerr << "The picture to add (a file's path, nothing to cancel): " << std::flush;
    // An end of input (Ctrl-D) cancels this question only: the stream's end and failure are forgotten, or
    // every later question would end at once without reading.
    std::cin.clear();
    clearerr(stdin);
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::cin.clear();
        clearerr(stdin);
        return std::nullopt;
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.back()))
        line.pop_back();
    while (!line.empty() && blank(line.front()))
        line.erase(0, 1);
    // A file dropped on a terminal comes quoted ('/home/me/my photo.jpg'); the quotes are no part of the
    // path.
    if (line.size() >= 2 && (line.front() == '\'' || line.front() == '"') && line.back() == line.front())
        line = line.substr(1, line.size() - 2);
    if (line.empty())
        return std::nullopt;
    return std::filesystem::path(line);
}

}  // namespace engine
