#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/storage/file_io.h"

namespace Testing {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the game executable with these arguments, its output caught in files of `folder`. A run
// that hangs is ended after a minute (exit code 128 + SIGALRM).
inline RunResult RunRampart(const std::vector<std::string>& args, const std::string& folder) {
    const std::string outFile = folder + "/run.out", errFile = folder + "/run.err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(RAMPART_EXE)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::alarm(60);
        ::execv(RAMPART_EXE, argv.data());
        ::_exit(127);
    }
    RunResult r;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Platform::ReadFile(outFile).value_or("");
    r.err = Platform::ReadFile(errFile).value_or("");
    return r;
}

}  // namespace Testing
