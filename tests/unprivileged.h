// Runs a check as a user without privileges: as it is when the tests are not run by root, and else
// in a child process that has become the user nobody, so that a file's permissions hold for it.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>

// What a child process said, and how it ended.
struct ChildReport {
    std::string said;
    int status;  // its exit status, or -1 when it did not exit
};

// Runs body in a forked child, which ends it with what it says (its found, written back) and the
// exit status given; returns both once the child has ended. A pipe that cannot be made is said.
inline ChildReport in_a_child(const std::function<std::pair<std::string, int>()>& body) {
    int report[2];
    if (pipe(report) != 0) return {"no pipe", -1};
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const auto [found, status] = body();
        (void)!write(report[1], found.data(), found.size());
        _exit(status);
    }
    close(report[1]);
    std::string said;
    char chunk[512];
    for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {said, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Runs the check, which returns what it found wrong ("" for nothing), and returns that.
inline std::string unprivileged(const std::function<std::string()>& check) {
    if (geteuid() != 0) return check();
    ChildReport report = in_a_child([&] {
        constexpr uid_t nobody = 65534;
        const bool become = setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
        return std::pair<std::string, int>(become ? check() : "could not become the user nobody", 0);
    });
    if (report.status != 0) report.said += "the child process failed";
    return report.said;
}
