// Running the built morlend program in a folder, with what it printed and its exit code.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"

struct ProgramResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the program with the arguments in the folder, with no configuration variables set. A file
// size limit makes every write past it fail (the signal it would raise is ignored).
inline ProgramResult RunMorlend(const TempFolder& folder, const std::vector<std::string>& arguments,
                                std::optional<rlim_t> file_size_limit = std::nullopt) {
  const std::string out_path = folder / ".stdout";
  const std::string err_path = folder / ".stderr";
  std::vector<std::string> texts{MORLEND_PROGRAM};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(folder.Path().c_str()) != 0)
      _exit(127);
    unsetenv("MOR_LEND");
    unsetenv("SUB");
    if (file_size_limit) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*file_size_limit, *file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramResult result;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  result.out = ReadBytes(out_path);
  result.err = ReadBytes(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return result;
}
