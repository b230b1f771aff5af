// Runs a built program as a build would run it, with no display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// are taken out of its environment. Gives its exit status and what it printed.
#pragma once
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zorp::testing {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string readAll(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// Runs `program` with `arguments` in the folder `directory` (empty: this process's own).
inline ProgramRun runWithoutDisplay(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& directory = {})
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
            variable.starts_with("QT_QPA_PLATFORM="))
            continue;
        environment.push_back(variable);
    }
    char outName[] = "/tmp/zorp-run-out-XXXXXX";
    char errName[] = "/tmp/zorp-run-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("cannot make the output files of a program run");

    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    ProgramRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (!directory.empty() && ::chdir(directory.c_str()) != 0)
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    ::close(outFd);
    ::close(errFd);
    run.out = readAll(outName);
    run.err = readAll(errName);
    ::unlink(outName);
    ::unlink(errName);
    return run;
}

}  // namespace zorp::testing
