// Running part of a test as a user the file system's permissions apply to. Root passes every permission
// check, so a test of a file the game may not read or a folder it may not write runs its body in a forked
// child that gives up root for the unprivileged `nobody` first; as any other user the child stays that user.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;

// The exit code `body` gives in the child (a signal that ends it: 128 + the signal), or nothing when the
// child could not give up root. The child ends without running the parent's exit handlers or tests.
inline std::optional<int> exitCodeAsUnprivilegedUser(const std::function<int()>& body) {
    constexpr int kCannotDrop = 125;
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(kCannotDrop);
        }
        const int code = body();
        std::cout.flush();
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return std::nullopt;
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    const int code = WEXITSTATUS(status);
    return code == kCannotDrop ? std::nullopt : std::optional<int>(code);
}

}  // namespace testsupport
