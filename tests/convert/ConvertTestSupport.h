// Shared pieces of kolvena-convert's tests: the unit database the build
// makes, the program run in-process over string streams and as a process
// of its own (with its own environment and standard input).
#pragma once

#include "tools/convert/ConvertTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ConvertTest {

inline const std::string BuiltTable = std::string(KOLVENA_BINARY_DIR) + "/bin/Zirudizi.dbf";
inline const std::string Program = std::string(KOLVENA_BINARY_DIR) + "/bin/kolvena-convert";

struct TRun {
  int Status = -1;
  std::string Out, Err;
};

// The tool in-process, over the built table unless Args name another.
inline TRun RunInProcess(std::vector<std::string> Args, const std::string &Input = "") {
  if (std::find(Args.begin(), Args.end(), "--table") == Args.end())
    Args.insert(Args.begin(), {"--table", BuiltTable});
  std::istringstream In(Input);
  std::ostringstream Out, Err;
  TRun R;
  R.Status = RunConvert(Args, In, Out, Err);
  R.Out = Out.str();
  R.Err = Err.str();
  return R;
}

inline std::string ReadFile(const std::filesystem::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// A scratch directory, removed at the end.
class TScratch {
public:
  TScratch() {
    std::string Template = (std::filesystem::temp_directory_path() / "kolvena-convert-test-XXXXXX").string();
    if (!::mkdtemp(Template.data()))
      ADD_FAILURE() << "no scratch directory";
    FPath = Template;
  }
  ~TScratch() {
    std::error_code Ec;
    std::filesystem::remove_all(FPath, Ec);
  }
  const std::filesystem::path &Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

// Runs the built program with Args (no shell) and only the environment
// given, Input on its standard input; standard output and standard error
// are kept apart.
inline TRun RunProgram(const std::vector<std::string> &Args, const std::string &Input = "",
                       const std::vector<std::string> &Environment = {"LANG=C"},
                       const std::string &Executable = Program) {
  TScratch S;
  const std::filesystem::path In = S.Path() / "in", Out = S.Path() / "out", Err = S.Path() / "err";
  std::ofstream(In, std::ios::binary) << Input;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, In.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&Actions, 2, Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> Argv = {Executable};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  std::vector<char *> ArgvP, EnvP;
  for (const std::string &A : Argv)
    ArgvP.push_back(const_cast<char *>(A.c_str()));
  ArgvP.push_back(nullptr);
  std::vector<std::string> Env = Environment;
  // A sanitizer build's runtime options travel with the child.
  for (const char *Name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char *V = std::getenv(Name))
      Env.push_back(std::string(Name) + "=" + V);
  for (const std::string &E : Env)
    EnvP.push_back(const_cast<char *>(E.c_str()));
  EnvP.push_back(nullptr);
  TRun R;
  pid_t Pid = 0;
  const int Spawned = ::posix_spawn(&Pid, Executable.c_str(), &Actions, nullptr, ArgvP.data(), EnvP.data());
  posix_spawn_file_actions_destroy(&Actions);
  if (Spawned != 0) {
    R.Err = "cannot start " + Executable;
    return R;
  }
  int WaitStatus = 0;
  ::waitpid(Pid, &WaitStatus, 0);
  R.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
  R.Out = ReadFile(Out);
  R.Err = ReadFile(Err);
  return R;
}

#define SKIP_WITHOUT_UNIT_DATABASE()                                                                                 \
  if (!std::filesystem::exists(ConvertTest::BuiltTable))                                                             \
  GTEST_SKIP() << "this build makes no unit database"

} // namespace ConvertTest
