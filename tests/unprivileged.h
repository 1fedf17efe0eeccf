// Runs a check as a user without privileges: as it is when the tests are not run by root, and else
// in a child process that has become the user nobody, so that a file's permissions hold for it.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs the check, which returns what it found wrong ("" for nothing), and returns that.
inline std::string unprivileged(const std::function<std::string()>& check) {
    if (geteuid() != 0) return check();
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        constexpr uid_t nobody = 65534;
        std::string found = setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0
                                ? check()
                                : "could not become the user nobody";
        (void)!write(report[1], found.data(), found.size());
        _exit(0);
    }
    close(report[1]);
    std::string found;
    char chunk[512];
    for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;) found.append(chunk, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += "the child process failed";
    return found;
}
