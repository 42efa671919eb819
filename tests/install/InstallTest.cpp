// The installed layout: lib/kolvena holds the program beside its unit
// database, bin/kolvena is a relative link to it, and the desktop entry, the
// icons, the manual pages and the completion lie under share; the install
// manifest lists every one, and the uninstall target removes them all. The
// installed program, started through the link from another directory, opens
// the table beside the real executable.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

class Prefix {
public:
  Prefix() {
    char Template[] = "/tmp/kolvena-install-XXXXXX";
    FPath = ::mkdtemp(Template);
  }
  ~Prefix() { fs::remove_all(FPath); }
  const fs::path &Path() const { return FPath; }

private:
  fs::path FPath;
};

std::string Read(const fs::path &File) {
  std::ifstream In(File);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// True once the process holds File open (its /proc fd links name it).
bool HoldsOpen(pid_t Pid, const fs::path &File) {
  std::error_code Ec;
  for (const auto &Fd : fs::directory_iterator("/proc/" + std::to_string(Pid) + "/fd", Ec)) {
    std::error_code LinkEc;
    if (fs::read_symlink(Fd.path(), LinkEc) == File)
      return true;
  }
  return false;
}

// Keeps the build's install manifest (what the developer installed last) as
// it was, whatever the test installs.
class KeptManifest {
public:
  KeptManifest() : FPath(fs::path(KOLVENA_BINARY_DIR) / "install_manifest.txt") {
    FHad = fs::exists(FPath);
    if (FHad)
      FText = Read(FPath);
  }
  ~KeptManifest() {
    if (FHad)
      std::ofstream(FPath, std::ios::binary | std::ios::trunc) << FText;
    else
      fs::remove(FPath);
  }
  const fs::path &Path() const { return FPath; }

private:
  fs::path FPath;
  bool FHad = false;
  std::string FText;
};

} // namespace

TEST(Install, LaysOutTheProgramBesideItsTableWithALinkDesktopEntryAndIcon) {
  KeptManifest Kept;
  Prefix P;
  const std::string Command = "cmake --install '" KOLVENA_BINARY_DIR "' --prefix '" + P.Path().string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
  const fs::path Lib = P.Path() / "lib/kolvena";
  EXPECT_TRUE(fs::is_regular_file(Lib / "kolvena"));
  EXPECT_NE(fs::status(Lib / "kolvena").permissions() & fs::perms::owner_exec, fs::perms::none);
  const fs::path Link = P.Path() / "bin/kolvena";
  ASSERT_TRUE(fs::is_symlink(Link));
  EXPECT_EQ(fs::read_symlink(Link), "../lib/kolvena/kolvena");
  EXPECT_EQ(fs::canonical(Link), fs::canonical(Lib / "kolvena"));
  const std::string Entry = Read(P.Path() / "share/applications/kolvena.desktop");
  EXPECT_NE(Entry.find("[Desktop Entry]"), std::string::npos);
  EXPECT_NE(Entry.find("Exec=" + P.Path().string() + "/bin/kolvena\n"), std::string::npos) << Entry;
  EXPECT_NE(Entry.find("Icon=kolvena\n"), std::string::npos);
  EXPECT_NE(Read(P.Path() / "share/icons/hicolor/scalable/apps/kolvena.svg").find("<svg"), std::string::npos);

  if (!fs::exists(Lib / "Zirudizi.dbf"))
    GTEST_SKIP() << "this build installs no unit database";
  // The converter in bin/ finds the table in lib/kolvena/, from anywhere.
  const std::string Convert = "cd / && '" + (P.Path() / "bin/kolvena-convert").string() + "' --lang en 1 km m";
  FILE *Answer = ::popen(Convert.c_str(), "r");
  ASSERT_NE(Answer, nullptr);
  char Line[64] = {};
  const bool Read = std::fgets(Line, sizeof Line, Answer) != nullptr;
  EXPECT_EQ(::pclose(Answer), 0) << Convert;
  EXPECT_TRUE(Read);
  EXPECT_STREQ(Line, "1000 m\n");
  // Started through the link, from a directory of its own.
  const fs::path Table = fs::canonical(Lib / "Zirudizi.dbf");
  // Everything the child needs is made before the fork.
  std::vector<std::string> Env = {"QT_QPA_PLATFORM=offscreen"};
  for (char **E = environ; *E; ++E)
    if (std::string(*E).rfind("QT_QPA_PLATFORM=", 0) != 0)
      Env.push_back(*E);
  std::vector<char *> Envp;
  for (std::string &V : Env)
    Envp.push_back(V.data());
  Envp.push_back(nullptr);
  const std::string Program = Link.string(), Dir = P.Path().string();
  char Name[] = "kolvena";
  char *Argv[] = {Name, nullptr};
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    if (::chdir(Dir.c_str()) == 0)
      ::execve(Program.c_str(), Argv, Envp.data());
    ::_exit(127);
  }
  bool Opened = false;
  for (int Wait = 0; Wait < 200 && !Opened; ++Wait) {
    Opened = HoldsOpen(Child, Table);
    if (!Opened)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(Child, SIGTERM);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  EXPECT_TRUE(Opened) << "the installed program did not open " << Table;
}

namespace {

std::vector<std::string> FilesUnder(const fs::path &Dir) {
  std::vector<std::string> Files;
  for (const auto &E : fs::recursive_directory_iterator(Dir))
    if (!E.is_directory() || E.is_symlink())
      Files.push_back(E.path().string());
  return Files;
}

} // namespace

TEST(Install, ThePrefixIsQuotedInTheDesktopEntryAndUninstallRemovesEveryInstalledFile) {
  KeptManifest Kept;
  Prefix P;
  // A prefix with a blank, a quote and a dollar: none of them may change
  // the command that the desktop entry runs.
  const fs::path Odd = P.Path() / "my \"apps\" $HOME";
  const auto Cmake = [](const std::string &Args) {
    return "cmake " + Args + " >/dev/null 2>&1";
  };
  const std::string Where = "'" + Odd.string() + "'";
  ASSERT_EQ(std::system(Cmake("--install '" KOLVENA_BINARY_DIR "' --prefix " + Where).c_str()), 0);
  const std::string Entry = Read(Odd / "share/applications/kolvena.desktop");
  const std::string Quoted = P.Path().string() + "/my \\\\\"apps\\\\\" \\\\$HOME/bin/kolvena";
  EXPECT_NE(Entry.find("Exec=\"" + Quoted + "\"\n"), std::string::npos) << Entry;
  EXPECT_EQ(std::system(("desktop-file-validate '" + (Odd / "share/applications/kolvena.desktop").string() + "'").c_str()), 0);

  // The manifest names the link and the desktop entry like every file.
  const std::string Manifest = Read(Kept.Path());
  for (const char *File : {"/bin/kolvena\n", "/lib/kolvena/kolvena\n", "/share/applications/kolvena.desktop\n",
                           "/share/man/man1/dbf.1\n", "/share/bash-completion/completions/dbf\n",
                           "/bin/kolvena-convert\n", "/share/man/man1/kolvena-convert.1\n",
                           "/share/bash-completion/completions/kolvena-convert\n"})
    EXPECT_NE(Manifest.find(Odd.string() + File), std::string::npos) << File;
  std::set<std::string> Lines;
  std::istringstream In(Manifest);
  for (std::string Line; std::getline(In, Line);)
    Lines.insert(Line);
  const std::vector<std::string> Installed = FilesUnder(Odd);
  for (const std::string &File : Installed)
    EXPECT_EQ(Lines.count(File), 1u) << "not in the manifest: " << File;
  EXPECT_GE(Installed.size(), 18u);

  ASSERT_EQ(std::system(Cmake("--build '" KOLVENA_BINARY_DIR "' --target uninstall").c_str()), 0);
  EXPECT_TRUE(FilesUnder(Odd).empty());
  EXPECT_FALSE(fs::exists(Odd / "lib/kolvena"));
}
