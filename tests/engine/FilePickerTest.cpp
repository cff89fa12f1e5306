// The desktop's file choosers for real: the portal's OpenFile answered by a portal of our own on a private
// session bus, the path prompt on a pseudo-terminal, and the file:// URIs the portal hands back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/sdl/FilePicker.h"

using namespace engine;

namespace {

std::optional<std::string> text(const std::optional<std::filesystem::path>& path) {
    return path ? std::optional(path->string()) : std::nullopt;
}

TEST(FileUri, LocalPathsDecodedAndEverythingElseRefused) {
    struct Case {
        const char* uri;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"file:///home/me/a.jpg", "/home/me/a.jpg"},
        {"file:///home/ann/My%20Photos/dog.jpg", "/home/ann/My Photos/dog.jpg"},
        {"file:///home/me/%C3%A9t%c3%a9.png", "/home/me/\xC3\xA9t\xC3\xA9.png"},  // UTF-8, either case
        {"file:///a%25b", "/a%b"},                                                // an escaped '%' stays one
        {"file:///a%2Fb", "/a/b"},
        {"file://localhost/home/me/a.jpg", "/home/me/a.jpg"},
        {"file:///", "/"},
        {"file://otherhost/home/me/a.jpg", std::nullopt},  // another machine's file
        {"file://localhost", std::nullopt},
        {"file://", std::nullopt},
        {"file:/home/me/a.jpg", std::nullopt},
        {"/home/me/a.jpg", std::nullopt},
        {"https://example.org/a.jpg", std::nullopt},
        {"", std::nullopt},
        {"file:///a%2", std::nullopt},  // cut short
        {"file:///a%", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"file:///a%00b", std::nullopt},  // no NUL inside a path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(text(pathOfFileUri(c.uri)), c.path);
    }
}

// A message bus of the test's own, with no service to start on demand: only what the test serves answers.
class PrivateBus {
  public:
    PrivateBus() {
        char dir[] = "/tmp/kidsaw-bus-XXXXXX";
        if (!mkdtemp(dir))
            return;
        dir_ = dir;
        const std::string config = dir_ + "/bus.conf";
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:dir=" << dir_
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>";
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed midway leaves no bus behind
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execlp("dbus-daemon", "dbus-daemon", "--nofork", "--nopidfile", "--print-address=1",
                   ("--config-file=" + config).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        address_ = line;
    }
    ~PrivateBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }
    const std::string& address() const { return address_; }

  private:
    std::string dir_, address_;
    pid_t pid_ = -1;
};

// How our portal answers OpenFile.
enum class Reply { Chosen, Cancelled, NotLocal, Vanishes };

// A portal that serves one OpenFile on its own thread: it replies with the request's path, as the real
// portal does, and then sends the request's Response (or leaves the bus without one). It closes its
// connection once it has answered, so a client that missed the Response sees the portal leave.
class FakePortal {
  public:
    FakePortal(const std::string& address, Reply reply) : reply_(reply) {
        if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address.c_str()) < 0 ||
            sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0 ||
            sd_bus_request_name(bus_, "org.freedesktop.portal.Desktop", 0) < 0 ||
            sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/portal/desktop",
                                     "org.freedesktop.portal.FileChooser", kVtable, this) < 0) {
            bus_ = sd_bus_flush_close_unref(bus_);
            return;
        }
        thread_ = std::thread([this] { serve(); });
    }
    ~FakePortal() { done(); }
    bool up() const { return thread_.joinable(); }
    // Waits for the portal to have left the bus.
    void done() {
        if (thread_.joinable())
            thread_.join();
    }
    // What the client asked with; read after done().
    std::string parentWindow, title, token;
    bool modal = false, asked = false;

  private:
    void serve() {
        // The bound only ends a test whose client never calls; an answering test never reaches it.
        while (!asked) {
            const int r = sd_bus_process(bus_, nullptr);
            if (r < 0 || (r == 0 && sd_bus_wait(bus_, 10'000'000) <= 0))
                break;
        }
        bus_ = sd_bus_flush_close_unref(bus_);
    }

    static int openFile(sd_bus_message* m, void* data, sd_bus_error*) {
        auto& self = *static_cast<FakePortal*>(data);
        const char *parent = nullptr, *title = nullptr;
        int r = sd_bus_message_read(m, "ss", &parent, &title);
        if (r < 0)
            return r;
        self.parentWindow = parent;
        self.title = title;
        r = sd_bus_message_enter_container(m, 'a', "{sv}");
        while (r >= 0 && sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            sd_bus_message_read(m, "s", &key);
            const std::string_view k = key;
            if (k == "handle_token") {
                const char* token = nullptr;
                sd_bus_message_read(m, "v", "s", &token);
                self.token = token;
            } else if (k == "modal") {
                int modal = 0;
                sd_bus_message_read(m, "v", "b", &modal);
                self.modal = modal;
            } else {
                sd_bus_message_skip(m, "v");
            }
            sd_bus_message_exit_container(m);
        }
        // The request's path: the sender's unique name without its colon, dots made underscores.
        std::string sender = sd_bus_message_get_sender(m) + 1;
        for (char& c : sender)
            c = c == '.' ? '_' : c;
        const std::string request = "/org/freedesktop/portal/desktop/request/" + sender + "/" + self.token;
        self.asked = true;
        r = sd_bus_reply_method_return(m, "o", request.c_str());
        if (r < 0)
            return r;
        sd_bus* bus = sd_bus_message_get_bus(m);
        const char* request_path = request.c_str();
        constexpr const char* kRequest = "org.freedesktop.portal.Request";
        switch (self.reply_) {
            case Reply::Chosen:
                return sd_bus_emit_signal(bus, request_path, kRequest, "Response", "ua{sv}", 0u, 1, "uris",
                                          "as", 2, "file:///tmp/photos/a%20b.jpg",
                                          "file:///tmp/photos/second.jpg");
            case Reply::Cancelled:
                return sd_bus_emit_signal(bus, request_path, kRequest, "Response", "ua{sv}", 1u, 0);
            case Reply::NotLocal:
                return sd_bus_emit_signal(bus, request_path, kRequest, "Response", "ua{sv}", 0u, 1, "uris",
                                          "as", 1, "https://example.org/a.jpg");
            case Reply::Vanishes:
                return 1;
        }
        return 1;
    }

    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("OpenFile", "ssa{sv}", "o", openFile, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };

    Reply reply_;
    sd_bus* bus_ = nullptr;
    std::thread thread_;
};

// DBUS_SESSION_BUS_ADDRESS, the session bus sd-bus opens, set for a scope and put back after.
class SessionBusAt {
  public:
    explicit SessionBusAt(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            saved_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionBusAt() {
        if (saved_)
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

  private:
    std::optional<std::string> saved_;
};

class Portal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (system("command -v dbus-daemon >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup.sh installs it)";
        bus_ = std::make_unique<PrivateBus>();
        ASSERT_FALSE(bus_->address().empty()) << "dbus-daemon printed no address";
        session_ = std::make_unique<SessionBusAt>(bus_->address());
    }
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<SessionBusAt> session_;
};

TEST_F(Portal, AnswersComeBackAsAPathNothingOrAnError) {
    struct Case {
        const char* name;
        Reply reply;
        std::optional<std::string> path;
        bool error;
    };
    const Case cases[] = {
        {"chosen: the first URI, decoded", Reply::Chosen, "/tmp/photos/a b.jpg", false},
        {"cancelled: nothing, and no error", Reply::Cancelled, std::nullopt, false},
        {"a URI that is no local file", Reply::NotLocal, std::nullopt, true},
        {"the portal leaves without an answer", Reply::Vanishes, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePortal portal(bus_->address(), c.reply);
        ASSERT_TRUE(portal.up());
        std::string error = "left from before";
        const auto path = pickWithPortal(nullptr, error);
        portal.done();
        EXPECT_EQ(text(path), c.path) << error;
        EXPECT_EQ(!error.empty(), c.error) << error;
        EXPECT_TRUE(portal.asked);
        EXPECT_EQ(portal.parentWindow, "");  // no window to be modal over
        EXPECT_TRUE(portal.modal);
        EXPECT_FALSE(portal.title.empty());
    }
}

TEST_F(Portal, NoPortalOnTheBusIsAnErrorAtOnce) {
    std::string error;
    EXPECT_FALSE(pickWithPortal(nullptr, error));
    EXPECT_NE(error, "");
}

TEST(PortalBus, NoSessionBusIsAnError) {
    SessionBusAt nowhere("unix:path=/nonexistent/kidsaw-no-bus");
    std::string error;
    EXPECT_FALSE(pickWithPortal(nullptr, error));
    EXPECT_NE(error, "");
}

// Standard input put on a pseudo-terminal (or any descriptor) for the length of a test, put back after.
class StdinSwap {
  public:
    explicit StdinSwap(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
    ~StdinSwap() {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        std::cin.clear();
        clearerr(stdin);
    }

  private:
    int saved_;
};

struct Terminal {
    int master = -1, slave = -1;
    Terminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Terminal() {
        close(slave);
        close(master);
    }
    void type(std::string_view text) const {
        ASSERT_EQ(write(master, text.data(), text.size()), ssize_t(text.size()));
    }
};

TEST(TerminalPrompt, TypedAnswersOneAfterAnother) {
    Terminal terminal;
    ASSERT_GE(terminal.slave, 0);
    StdinSwap swap(terminal.slave);
    struct Case {
        const char* typed;
        std::optional<std::string> path;
    };
    // One terminal for all, in order: an answer must not spoil the next one (an end of input, Ctrl-D,
    // cancels only that question).
    const Case cases[] = {
        {"/home/me/a b.jpg\n", "/home/me/a b.jpg"},
        {"  /home/me/b.png \t\n", "/home/me/b.png"},
        {"\n", std::nullopt},
        {"\x04", std::nullopt},  // Ctrl-D
        {"/home/me/after.jpg\n", "/home/me/after.jpg"},
        {"'/home/me/dropped file.jpg' \n", "/home/me/dropped file.jpg"},  // a file dropped on the terminal
        {"\"/home/me/quoted.jpg\"\n", "/home/me/quoted.jpg"},
        {"  \n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        terminal.type(c.typed);
        EXPECT_EQ(text(pickOnTerminal()), c.path);
    }
}

TEST(TerminalPrompt, NoTerminalAsksNothingAndLeavesTheInputAlone) {
    // The headless driver reads its commands on a pipe: the prompt must not eat them.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    const std::string commands = "tap 10 10\n";
    ASSERT_EQ(write(p[1], commands.data(), commands.size()), ssize_t(commands.size()));
    close(p[1]);
    {
        StdinSwap swap(p[0]);
        EXPECT_FALSE(pickOnTerminal());
    }
    std::string left(64, '\0');
    left.resize(std::max<ssize_t>(0, read(p[0], left.data(), left.size())));
    EXPECT_EQ(left, commands);
    close(p[0]);
}

}  // namespace
