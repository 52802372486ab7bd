#include "platform/kernel/cups_default_destination.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// lpstat's answer in the C locale: "system default destination: NAME".
std::string DestinationFromReport(std::string_view report)
{
    constexpr std::string_view kPrefix = "system default destination: ";
    size_t start = report.find(kPrefix);
    if (start == std::string_view::npos)
        return {};
    report.remove_prefix(start + kPrefix.size());
    size_t end = report.find_first_of("\r\n");
    return std::string(report.substr(0, end));
}

// The environment with the C locale forced, so that the report is English.
std::vector<char*> EnvironmentInCLocale(std::string& setting)
{
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string_view name(*entry);
        if (!name.starts_with("LC_ALL=") && !name.starts_with("LANGUAGE="))
            environment.push_back(*entry);
    }
    setting = "LC_ALL=C";
    environment.push_back(setting.data());
    environment.push_back(nullptr);
    return environment;
}

std::string ReadAll(int descriptor)
{
    std::string text;
    char chunk[512];
    for (;;) {
        ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count > 0) {
            text.append(chunk, static_cast<size_t>(count));
            if (text.size() > 64 * 1024)
                break;  // not a report of lpstat -d
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    return text;
}

}  // namespace

std::string CupsDefaultDestination()
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::string localeSetting;
    std::vector<char*> environment = EnvironmentInCLocale(localeSetting);
    char program[] = "lpstat";
    char option[] = "-d";
    char* arguments[] = {program, option, nullptr};
    pid_t child = 0;
    int spawned = ::posix_spawnp(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);

    std::string report;
    if (spawned == 0) {
        report = ReadAll(pipeEnds[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeEnds[0]);
    return DestinationFromReport(report);
}
