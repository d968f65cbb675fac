/*
 * Returns a server user's password from the environment variable when it is set. Otherwise it
 * reads one line typed on the controlling terminal with echo off. It returns an empty string when
 * there is no terminal or the prompt cannot be written.
 */
#include "tools/common/ServerPassword.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace tavrix::tools {

std::string serverPassword(const std::string& user) {
    if (const char* given = std::getenv(kServerPasswordVariable))
        return given;
    // The terminal itself, not standard input: a statement may be arriving there.
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return {};
    const std::string prompt = "Server password for " + user + ": ";
    if (::write(tty, prompt.data(), prompt.size()) < 0) {
        ::close(tty);
        return {};
    }
    termios saved{};
    const bool quiet = ::tcgetattr(tty, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // ECHONL still echoes the newline, so the cursor moves on after the hidden password.
        silent.c_lflag |= ECHONL;
        ::tcsetattr(tty, TCSAFLUSH, &silent);
    }
    std::string password;
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n')
        password += c;
    if (quiet)
        ::tcsetattr(tty, TCSAFLUSH, &saved);
    ::close(tty);
    return password;
}

} // namespace tavrix::tools
