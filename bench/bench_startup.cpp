// Start-up of kolvena to its first shown window and the end, under the
// offscreen platform with the bundled unit database, against a minimal Qt
// Widgets program that shows one empty window, measured in the same run.
// Each iteration starts a fresh process and waits for it. The goal: kolvena
// takes at most 1.3 times the minimal program; the ratio is printed after
// the runs.
//
// kolvena itself has no way to be told to stop, so the measured program is
// kolvena_startup_probe: the same program entry (RunKolvena) with a filter
// that ends it at the first paint of its window, beside a copy of the
// bundled Zirudizi.dbf.
//
// A third program tells how much of the time Qt itself needs for these
// windows: qt_same_controls_window makes the same controls in plain Qt,
// reads no table and computes nothing. Its ratio to the minimal program is
// the least any program with these windows can reach.
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() { return fs::canonical("/proc/self/exe").parent_path(); }

// The children's environment: ours, with the offscreen platform and a
// private runtime directory.
std::vector<std::string> ChildEnvironment() {
  static const std::string Runtime = [] {
    std::string Template = (fs::temp_directory_path() / "kolvena-startup-XXXXXX").string();
    if (!::mkdtemp(Template.data()))
      std::abort();
    return Template;
  }();
  std::vector<std::string> Env;
  for (char **E = environ; *E; ++E) {
    const std::string V = *E;
    if (V.rfind("QT_QPA_PLATFORM=", 0) != 0 && V.rfind("XDG_RUNTIME_DIR=", 0) != 0)
      Env.push_back(V);
  }
  Env.push_back("QT_QPA_PLATFORM=offscreen");
  Env.push_back("XDG_RUNTIME_DIR=" + Runtime);
  return Env;
}

// Runs Program to its end; false when it could not start or failed.
bool RunOnce(const std::string &Program) {
  static const std::vector<std::string> Env = ChildEnvironment();
  std::vector<char *> Envp;
  for (const std::string &V : Env)
    Envp.push_back(const_cast<char *>(V.c_str()));
  Envp.push_back(nullptr);
  char *Argv[] = {const_cast<char *>(Program.c_str()), nullptr};
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t Child = 0;
  const int Error = ::posix_spawn(&Child, Program.c_str(), &Actions, nullptr, Argv, Envp.data());
  posix_spawn_file_actions_destroy(&Actions);
  if (Error != 0)
    return false;
  int Status = 0;
  if (::waitpid(Child, &Status, 0) != Child)
    return false;
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

void Measure(benchmark::State &S, const std::string &Program) {
  for (auto _ : S) {
    const auto Start = std::chrono::steady_clock::now();
    const bool Ok = RunOnce(Program);
    S.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    if (!Ok) {
      S.SkipWithError(("cannot run " + Program).c_str());
      break;
    }
  }
}

void BM_StartupMinimalQtWindow(benchmark::State &S) { Measure(S, (BenchDir() / "qt_minimal_window").string()); }

void BM_StartupSameControlsInPlainQt(benchmark::State &S) {
  Measure(S, (BenchDir() / "qt_same_controls_window").string());
}

void BM_StartupKolvena(benchmark::State &S) {
  // The bundled database beside the probe, copied afresh from the build.
  const fs::path Bundled = fs::path(KOLVENA_BINARY_DIR) / "bin" / "Zirudizi.dbf";
  std::error_code Ec;
  fs::copy_file(Bundled, BenchDir() / "Zirudizi.dbf", fs::copy_options::overwrite_existing, Ec);
  if (Ec) {
    S.SkipWithError(("no bundled unit database at " + Bundled.string()).c_str());
    return;
  }
  Measure(S, (BenchDir() / "kolvena_startup_probe").string());
}

} // namespace

// Alternating runs, so that a slow phase of the machine meets both.
BENCHMARK(BM_StartupMinimalQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StartupSameControlsInPlainQt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StartupKolvena)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StartupMinimalQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StartupSameControlsInPlainQt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StartupKolvena)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatio(Reporter, "BM_StartupKolvena", "BM_StartupMinimalQtWindow", 1.3);
  // Not goals: how much of the start-up the same controls in plain Qt take.
  const double Kolvena = Reporter.Median("BM_StartupKolvena");
  const double Minimal = Reporter.Median("BM_StartupMinimalQtWindow");
  const double SameControls = Reporter.Median("BM_StartupSameControlsInPlainQt");
  if (SameControls > 0 && Minimal > 0)
    std::printf("same controls in plain Qt / minimal Qt window = %.2f  (the least these windows allow)\n",
                SameControls / Minimal);
  if (Kolvena > 0 && SameControls > 0)
    std::printf("kolvena start-up / same controls in plain Qt = %.2f\n", Kolvena / SameControls);
  benchmark::Shutdown();
  return 0;
}
