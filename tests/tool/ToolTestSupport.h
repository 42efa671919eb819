// Shared pieces of the dbf tool's tests: the tool run in-process over
// string streams, other programs run as child processes, a fixed clock and
// small table fixtures.
#pragma once

#include "rtl/Clock.h"
#include "tests/support/DbfImage.h"
#include "tools/dbf/DbfTool.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace ToolTest {

struct TRun {
  int Status = -1;
  std::string Out, Err;
};

inline TRun RunTool(const std::vector<std::string> &Args) {
  std::ostringstream Out, Err;
  TRun R;
  R.Status = RunDbfTool(Args, Out, Err);
  R.Out = Out.str();
  R.Err = Err.str();
  return R;
}

// Starts Argv[0] with the arguments as they are (no shell) and the file
// actions given; the child's id, or -1 when it could not be started.
inline pid_t StartProgram(const std::vector<std::string> &Argv, const posix_spawn_file_actions_t &Actions) {
  std::vector<char *> Args;
  for (const std::string &A : Argv)
    Args.push_back(const_cast<char *>(A.c_str()));
  Args.push_back(nullptr);
  pid_t Pid = 0;
  return posix_spawn(&Pid, Args[0], &Actions, nullptr, Args.data(), environ) == 0 ? Pid : -1;
}

// Runs Argv[0] with the arguments as they are (no shell); Out gets what it
// wrote to standard output and standard error, Status its exit status.
inline TRun RunProgram(const std::vector<std::string> &Argv) {
  TRun R;
  int Pipe[2];
  if (::pipe(Pipe) != 0)
    return R;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  const pid_t Pid = StartProgram(Argv, Actions);
  posix_spawn_file_actions_destroy(&Actions);
  ::close(Pipe[1]);
  char Buf[4096];
  for (ssize_t N; (N = ::read(Pipe[0], Buf, sizeof Buf)) > 0;)
    R.Out.append(Buf, static_cast<size_t>(N));
  ::close(Pipe[0]);
  if (Pid < 0) {
    R.Out += "cannot start " + Argv[0];
    return R;
  }
  int WaitStatus = 0;
  ::waitpid(Pid, &WaitStatus, 0);
  R.Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
  return R;
}

// Debian's Python, with the dbf and dbfread modules.
inline TRun RunPython(const std::string &Script, const std::vector<std::string> &Args = {}) {
  std::vector<std::string> Argv = {"/usr/bin/python3", "-c", Script};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  return RunProgram(Argv);
}

inline std::string DbfExecutable() { return std::string(KOLVENA_BINARY_DIR) + "/bin/dbf"; }

// Fixes "today" while alive.
class FixedDate {
public:
  FixedDate(int Year, int Month, int Day) {
    FOld = SetClockSource([=] { return TLocalDateTime{Year, Month, Day, 12, 0, 0, 0}; });
  }
  ~FixedDate() { SetClockSource(FOld); }

private:
  TClockSource FOld;
};

inline std::string ReadFile(const std::string &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

inline void WriteFile(const std::string &Path, const std::string &Bytes) {
  std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

inline std::string Right(const std::string &Text, size_t Width) {
  return std::string(Width > Text.size() ? Width - Text.size() : 0, ' ') + Text;
}

// Where cell Field of record RecNo (1-based) lies in the table's bytes.
inline size_t CellOffset(const TestDbf::Image &I, size_t Field, size_t RecNo) {
  size_t Offset = static_cast<size_t>(I.HeaderLength() + (RecNo - 1) * I.RecordLength()) + 1;
  for (size_t K = 0; K < Field; ++K)
    Offset += I.Fields[K].Length;
  return Offset;
}

// A small table of units: a text, an integer, a fractional number, a
// logical and a date field; language byte 0xF0 unless told otherwise.
inline TestDbf::Image UnitTable(uint8_t Language = 0xF0) {
  TestDbf::Image I;
  I.Language = Language;
  I.Fields = {{"NAME", 'C', 12}, {"QTY", 'N', 5}, {"MULT", 'N', 12, 4}, {"OLD", 'L', 1}, {"DAY", 'D', 8}};
  I.Records = {
      TestDbf::Record(I, {"metr", Right("1", 5), Right("1.0000", 12), "F", "20011226"}),
      TestDbf::Record(I, {"palec", Right("2", 5), Right("0.0254", 12), "T", "        "}),
      TestDbf::Record(I, {"loket", Right("3", 5), Right("0.5910", 12), "T", "18000101"}, '*'),
      TestDbf::Record(I, {"m\xEDle", Right("-4", 5), Right("1609.3440", 12), "F", "20240301"}),
  };
  return I;
}

} // namespace ToolTest
