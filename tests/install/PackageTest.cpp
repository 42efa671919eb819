// The Debian package as a user meets it: its files, owners and modes, its
// control fields, lintian, the desktop entry and the AppStream metainfo;
// and the packaged program, unpacked with its table owned by root and
// read-only to others, started as an ordinary user: it must open the table
// and show its categories without any message box. A Qt plugin that the
// program loads (probe/) watches its windows from inside.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pwd.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef KOLVENA_PACKAGE_DIR

struct TRun {
  int Status;
  std::string Output; // standard output and standard error
};

TRun Shell(const std::string &Command) {
  TRun R{-1, ""};
  FILE *Pipe = ::popen((Command + " 2>&1").c_str(), "r");
  if (!Pipe)
    return R;
  std::array<char, 4096> Buffer;
  size_t N;
  while ((N = std::fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
    R.Output.append(Buffer.data(), N);
  const int Status = ::pclose(Pipe);
  R.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return R;
}

std::string Quote(const std::string &Text) {
  std::string Out = "'";
  for (char C : Text)
    Out += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Out + "'";
}

std::string Read(const fs::path &File) {
  std::ifstream In(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// The one package the package test built.
fs::path Package() {
  std::vector<fs::path> Found;
  std::error_code Ec;
  for (const auto &E : fs::directory_iterator(KOLVENA_PACKAGE_DIR, Ec))
    if (E.path().extension() == ".deb")
      Found.push_back(E.path());
  return Found.size() == 1 ? Found.front() : fs::path();
}

class Scratch {
public:
  Scratch() {
    char Template[] = "/tmp/kolvena-package-XXXXXX";
    FPath = ::mkdtemp(Template);
    ::chmod(FPath.c_str(), 0755); // the other user walks through it
  }
  ~Scratch() { fs::remove_all(FPath); }
  const fs::path &Path() const { return FPath; }

private:
  fs::path FPath;
};

// The package's files unpacked into a scratch root.
class Unpacked : public Scratch {
public:
  Unpacked() {
    const fs::path Deb = Package();
    if (Deb.empty()) {
      ADD_FAILURE() << "no single package in " KOLVENA_PACKAGE_DIR;
      return;
    }
    const TRun R = Shell("dpkg-deb -x " + Quote(Deb) + " " + Quote(Root()));
    EXPECT_EQ(R.Status, 0) << R.Output;
  }
  fs::path Root() const { return Path() / "root"; }
};

class PackageTest : public ::testing::Test {
protected:
  void SetUp() override {
    Deb = Package();
    ASSERT_FALSE(Deb.empty()) << "no single package in " KOLVENA_PACKAGE_DIR " (the test Package.Build makes it)";
  }
  fs::path Deb;
};

TEST_F(PackageTest, IsNamedAfterTheVersionAndHoldsTheLayoutOwnedByRoot) {
  EXPECT_TRUE(std::regex_match(Deb.filename().string(), std::regex(R"(kolvena_[0-9]+\.[0-9]+\.[0-9]+_amd64\.deb)")))
      << Deb;
  const TRun List = Shell("dpkg-deb -c " + Quote(Deb));
  ASSERT_EQ(List.Status, 0) << List.Output;
  // Mode, owner and path of each entry; links with their target.
  std::map<std::string, std::string> Entries;
  std::istringstream Lines(List.Output);
  for (std::string Line; std::getline(Lines, Line);) {
    std::istringstream Fields(Line);
    std::string Mode, Owner, Size, Date, Time, Path, Arrow, Target;
    Fields >> Mode >> Owner >> Size >> Date >> Time >> Path >> Arrow >> Target;
    EXPECT_EQ(Owner, "root/root") << Line;
    if (Path.size() > 1 && Path.back() == '/')
      Path.pop_back();
    Entries[Path.substr(1)] = Mode + (Target.empty() ? "" : " " + Target);
  }
  const std::map<std::string, std::string> Expected = {
      {"/usr/lib/kolvena/kolvena", "-rwxr-xr-x"},
      {"/usr/lib/kolvena/Zirudizi.dbf", "-rw-r--r--"},
      {"/usr/bin/kolvena", "lrwxrwxrwx ../lib/kolvena/kolvena"},
      {"/usr/bin/dbf", "-rwxr-xr-x"},
      {"/usr/bin/kolvena-convert", "-rwxr-xr-x"},
      {"/usr/share/man/man1/kolvena.1.gz", "-rw-r--r--"},
      {"/usr/share/man/man1/dbf.1.gz", "-rw-r--r--"},
      {"/usr/share/man/man1/kolvena-convert.1.gz", "-rw-r--r--"},
      {"/usr/share/bash-completion/completions/dbf", "-rw-r--r--"},
      {"/usr/share/bash-completion/completions/kolvena-convert", "-rw-r--r--"},
      {"/usr/share/applications/kolvena.desktop", "-rw-r--r--"},
      {"/usr/share/metainfo/org.example.kolvena.metainfo.xml", "-rw-r--r--"},
      {"/usr/share/icons/hicolor/scalable/apps/kolvena.svg", "-rw-r--r--"},
      {"/usr/share/doc/kolvena/copyright", "-rw-r--r--"},
      {"/usr/share/doc/kolvena/changelog.gz", "-rw-r--r--"},
  };
  for (const auto &[Path, Mode] : Expected)
    EXPECT_EQ(Entries[Path], Mode) << Path;
  for (int Size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string S = std::to_string(Size);
    EXPECT_EQ(Entries["/usr/share/icons/hicolor/" + S + "x" + S + "/apps/kolvena.png"], "-rw-r--r--") << Size;
  }
  for (const auto &[Path, Mode] : Entries) {
    if (Mode[0] == '-' && Mode.find('x') != std::string::npos) {
      EXPECT_TRUE(Path == "/usr/lib/kolvena/kolvena" || Path == "/usr/bin/dbf" || Path == "/usr/bin/kolvena-convert")
          << "executable: " << Path;
    }
  }
}

TEST_F(PackageTest, DependsOnTheSharedLibrariesAndRecommendsWayland) {
  const TRun Depends = Shell("dpkg-deb -f " + Quote(Deb) + " Depends");
  ASSERT_EQ(Depends.Status, 0) << Depends.Output;
  for (const char *Library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"})
    EXPECT_NE(Depends.Output.find(Library), std::string::npos) << Depends.Output;
  EXPECT_EQ(Shell("dpkg-deb -f " + Quote(Deb) + " Recommends").Output, "qt6-wayland\n");
  EXPECT_EQ(Shell("dpkg-deb -f " + Quote(Deb) + " Architecture").Output, "amd64\n");
}

TEST_F(PackageTest, ProgramsAreStrippedAndManualPagesRender) {
  Unpacked U;
  for (const char *Program : {"usr/lib/kolvena/kolvena", "usr/bin/dbf", "usr/bin/kolvena-convert"}) {
    const TRun Sections = Shell("readelf -S -W " + Quote(U.Root() / Program));
    ASSERT_EQ(Sections.Status, 0) << Sections.Output;
    EXPECT_EQ(Sections.Output.find(".debug_"), std::string::npos) << Program;
    EXPECT_EQ(Sections.Output.find(".symtab"), std::string::npos) << Program;
  }
  // Every command and option of the tool is in its manual page.
  const TRun Page = Shell("MANWIDTH=200 man -l " + Quote(U.Root() / "usr/share/man/man1/dbf.1.gz") + " | col -b");
  ASSERT_EQ(Page.Status, 0) << Page.Output;
  for (const char *Word : {"info", "dump", "find", "lookup", "create", "append", "insert", "set", "delete", "import",
                           "--format", "--deleted", "--partial", "--result", "--force", "--truncate",
                           "--ignore-unknown", "--language", "EXIT STATUS", "EXAMPLES"})
    EXPECT_NE(Page.Output.find(Word), std::string::npos) << Word;
  const TRun Usage = Shell(Quote(U.Root() / "usr/bin/dbf") + " help");
  ASSERT_EQ(Usage.Status, 0) << Usage.Output;
  const std::regex Option("--[a-z-]+");
  for (auto It = std::sregex_iterator(Usage.Output.begin(), Usage.Output.end(), Option);
       It != std::sregex_iterator(); ++It)
    EXPECT_NE(Page.Output.find(It->str()), std::string::npos) << It->str();
  // The completion offers the commands and a command's options.
  const fs::path Completion = U.Root() / "usr/share/bash-completion/completions/dbf";
  const std::string Complete =
      "source /usr/share/bash-completion/bash_completion; source " + Quote(Completion) +
      "; COMP_WORDS=(dbf dump x.dbf --); COMP_CWORD=3; COMP_LINE='dbf dump x.dbf --'; COMP_POINT=${#COMP_LINE};"
      " _dbf dbf -- dump; printf '%s\\n' \"${COMPREPLY[@]}\"";
  const TRun Offered = Shell("bash -c " + Quote(Complete));
  EXPECT_NE(Offered.Output.find("--format"), std::string::npos) << Offered.Output;
  EXPECT_NE(Offered.Output.find("--deleted"), std::string::npos) << Offered.Output;
  EXPECT_EQ(Offered.Output.find("--force"), std::string::npos) << Offered.Output;
  const std::string Commands = "source /usr/share/bash-completion/bash_completion; source " + Quote(Completion) +
                               "; COMP_WORDS=(dbf i); COMP_CWORD=1; COMP_LINE='dbf i'; COMP_POINT=5;"
                               " _dbf dbf i dbf; printf '%s\\n' \"${COMPREPLY[@]}\"";
  EXPECT_EQ(Shell("bash -c " + Quote(Commands)).Output, "info\ninsert\nimport\n");
}

TEST_F(PackageTest, LintianFindsNoError) {
  const TRun R = Shell("lintian --fail-on error " + Quote(Deb));
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_EQ(R.Output.find("\nE: "), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.rfind("E: ", 0), 0u) << R.Output;
}

TEST_F(PackageTest, DesktopEntryAndMetainfoValidate) {
  Unpacked U;
  const fs::path Entry = U.Root() / "usr/share/applications/kolvena.desktop";
  const TRun Desktop = Shell("desktop-file-validate " + Quote(Entry));
  EXPECT_EQ(Desktop.Status, 0) << Desktop.Output;
  EXPECT_EQ(Desktop.Output, "");
  const std::string Text = Read(Entry);
  for (const char *Line : {"Exec=/usr/bin/kolvena\n", "Icon=kolvena\n", "StartupNotify=true\n",
                           "Categories=Utility;Calculator;Qt;\n", "GenericName[cs]=", "Comment[cs]=", "Keywords[cs]="})
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << Text;
  const TRun Meta =
      Shell("appstreamcli validate --no-net " + Quote(U.Root() / "usr/share/metainfo/org.example.kolvena.metainfo.xml"));
  EXPECT_EQ(Meta.Status, 0) << Meta.Output;
  const std::string Info = Read(U.Root() / "usr/share/metainfo/org.example.kolvena.metainfo.xml");
  EXPECT_NE(Info.find("<launchable type=\"desktop-id\">kolvena.desktop</launchable>"), std::string::npos);
}

// The report of the probe: each key with its values in order.
std::multimap<std::string, std::string> ReadReport(const fs::path &File) {
  std::multimap<std::string, std::string> Report;
  std::istringstream Lines(Read(File));
  for (std::string Line; std::getline(Lines, Line);) {
    const size_t Equals = Line.find('=');
    if (Equals != std::string::npos)
      Report.emplace(Line.substr(0, Equals), Line.substr(Equals + 1));
  }
  return Report;
}

std::string One(const std::multimap<std::string, std::string> &Report, const std::string &Key) {
  const auto It = Report.find(Key);
  return It == Report.end() ? "<none>" : It->second;
}

// Starts the unpacked program through its link as the user "nobody" under
// the offscreen platform, with the probe, and answers the probe's report.
// The window the report names Window ("about", "message1") carries the
// icon and is a dialog without minimise and maximise buttons.
void ExpectIconDialog(const std::multimap<std::string, std::string> &Report, const std::string &Window) {
  EXPECT_EQ(One(Report, Window + "-icon"), "set") << Window;
  EXPECT_EQ(One(Report, Window + "-dialog"), "yes") << Window;
  EXPECT_EQ(One(Report, Window + "-minimize"), "no") << Window;
  EXPECT_EQ(One(Report, Window + "-maximize"), "no") << Window;
}

std::multimap<std::string, std::string> RunAsNobody(const Unpacked &U, const fs::path &Out) {
  const passwd *Nobody = ::getpwnam("nobody");
  if (!Nobody) {
    ADD_FAILURE() << "no user nobody";
    return {};
  }
  const fs::path Plugins = U.Path() / "plugins";
  fs::create_directories(Plugins / "generic");
  fs::copy_file(KOLVENA_PROBE, Plugins / "generic" / fs::path(KOLVENA_PROBE).filename());
  fs::create_directories(Out / "run");
  for (const fs::path &P : {Out, Out / "run"})
    if (::chown(P.c_str(), Nobody->pw_uid, Nobody->pw_gid) != 0)
      ADD_FAILURE() << "cannot hand " << P << " to nobody";
  ::chmod((Out / "run").c_str(), 0700);
  const std::string Command =
      "timeout 60 setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin"
      " HOME=" + Quote(Out) + " XDG_RUNTIME_DIR=" + Quote(Out / "run") +
      " LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=" + Quote(Plugins) +
      " QT_QPA_GENERIC_PLUGINS=kolvenaprobe KOLVENA_PROBE_OUT=" + Quote(Out) + " " +
      Quote(U.Root() / "usr/bin/kolvena");
  const TRun R = Shell(Command);
  EXPECT_EQ(R.Status, 0) << Command << "\n" << R.Output;
  return ReadReport(Out / "report.txt");
}

TEST_F(PackageTest, UnpackedProgramReadsItsRootOwnedTableAsAnOrdinaryUser) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "starting the program as another user needs root; run the tests as root to check this";
  Unpacked U;
  const fs::path Table = U.Root() / "usr/lib/kolvena/Zirudizi.dbf";
  ASSERT_EQ(::chown(Table.c_str(), 0, 0), 0);
  fs::permissions(Table, fs::perms(0644));
  const std::string Before = Read(Table);

  const auto Report = RunAsNobody(U, U.Path() / "out");
  EXPECT_EQ(Report.count("message"), 0u) << One(Report, "message");
  EXPECT_EQ(Report.count("timeout"), 0u);
  EXPECT_EQ(One(Report, "main-title"), "Kolvena od Tervolanu");
  EXPECT_GT(std::atoi(One(Report, "categories").c_str()), 50);
  EXPECT_EQ(One(Report, "category"), "Délka");
  EXPECT_EQ(One(Report, "main-icon"), "set");
  EXPECT_EQ(One(Report, "about-title"), "O programu Kolvena");
  ExpectIconDialog(Report, "about");
  // Read, never written.
  EXPECT_EQ(Read(Table), Before);
  struct stat Info {};
  ASSERT_EQ(::stat(Table.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_uid, 0u);
  EXPECT_EQ(Info.st_mode & 07777, 0644u);
}

TEST_F(PackageTest, UnpackedProgramReportsATableItCannotRead) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "starting the program as another user needs root; run the tests as root to check this";
  Unpacked U;
  const fs::path Table = U.Root() / "usr/lib/kolvena/Zirudizi.dbf";
  fs::permissions(Table, fs::perms(0600));
  const auto Report = RunAsNobody(U, U.Path() / "out");
  EXPECT_EQ(One(Report, "message"), "Table not found !");
  EXPECT_EQ(One(Report, "message1-title"), "Kolvena");
  ExpectIconDialog(Report, "message1");
  EXPECT_EQ(One(Report, "categories"), "0");
}

// The converter's manual page names every option its help does, and its
// completion offers options, the choices of --format and units' names.
TEST_F(PackageTest, ConverterManualPageAndCompletionWork) {
  Unpacked U;
  const std::string Program = Quote(U.Root() / "usr/bin/kolvena-convert");
  const TRun Page =
      Shell("MANWIDTH=200 man -l " + Quote(U.Root() / "usr/share/man/man1/kolvena-convert.1.gz") + " | col -b");
  ASSERT_EQ(Page.Status, 0) << Page.Output;
  for (const char *Word : {"SYNOPSIS", "Finding units", "Batch", "EXIT STATUS", "EXAMPLES", "Zirudizi.dbf"})
    EXPECT_NE(Page.Output.find(Word), std::string::npos) << Word;
  const TRun Help = Shell(Program + " --help --lang en");
  ASSERT_EQ(Help.Status, 0) << Help.Output;
  const std::regex Option("--[a-z-]+");
  int Options = 0;
  for (auto It = std::sregex_iterator(Help.Output.begin(), Help.Output.end(), Option); It != std::sregex_iterator();
       ++It, ++Options)
    EXPECT_NE(Page.Output.find(It->str()), std::string::npos) << It->str();
  EXPECT_GT(Options, 10);

  const fs::path Completion = U.Root() / "usr/share/bash-completion/completions/kolvena-convert";
  const auto Offered = [&](const std::string &Words, int Index) {
    const std::string Script = "source /usr/share/bash-completion/bash_completion; source " + Quote(Completion) +
                               "; COMP_WORDS=(" + Program + " " + Words + "); COMP_CWORD=" + std::to_string(Index) +
                               "; _kolvena_convert; printf '%s\\n' \"${COMPREPLY[@]}\"";
    return Shell("bash -c " + Quote(Script)).Output;
  };
  EXPECT_EQ(Offered("--fo", 1), "--format\n");
  EXPECT_EQ(Offered("--format r", 2), "rounded\n");
  // A unit's symbol and names from the packaged table, found by the
  // packaged program.
  const std::string Units = Offered("--lang cs 5 stop", 4);
  EXPECT_NE(Units.find("stopa\n"), std::string::npos) << Units;
}

// The packaged converter, run as an ordinary user, finds the root-owned
// table through its own place (usr/bin beside usr/lib/kolvena) and answers.
TEST_F(PackageTest, UnpackedConverterAnswersAsAnOrdinaryUser) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "running the program as another user needs root; run the tests as root to check this";
  Unpacked U;
  const fs::path Table = U.Root() / "usr/lib/kolvena/Zirudizi.dbf";
  ASSERT_EQ(::chown(Table.c_str(), 0, 0), 0);
  fs::permissions(Table, fs::perms(0644));
  const std::string Before = Read(Table);
  const std::string AsNobody = "cd / && timeout 60 setpriv --reuid=nobody --regid=nogroup --clear-groups env -i "
                               "PATH=/usr/bin:/bin LANG=cs_CZ.UTF-8 " +
                               Quote(U.Root() / "usr/bin/kolvena-convert");
  const TRun One = Shell("(" + AsNobody + " 5,5 stopa metr)");
  EXPECT_EQ(One.Status, 0) << One.Output;
  EXPECT_EQ(One.Output, "1,6764 m\n");
  const TRun Batch = Shell("printf '1\\tmile\\tkm\\n5 fet -> m\\n' | (" + AsNobody + " --lang en -)");
  EXPECT_EQ(Batch.Status, 1) << Batch.Output;
  EXPECT_NE(Batch.Output.find("1.609344 km\n"), std::string::npos) << Batch.Output;
  EXPECT_NE(Batch.Output.find("line 2: unknown unit 'fet'"), std::string::npos) << Batch.Output;
  EXPECT_EQ(Read(Table), Before);
}

#else

TEST(PackageTest, BuiltInThePlainBuildOnly) {
  GTEST_SKIP() << "the package is built and checked by the g++ build without sanitizers";
}

#endif

} // namespace
