// A C library locale whose decimal mark is a comma, for the tests that prove
// number texts do not depend on the process locale. An installed locale is
// taken if there is one; otherwise cs_CZ is made with localedef into a
// temporary directory, once per test program, so that the comma half of
// such a test runs on a machine without Czech locales too.
#pragma once

#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace TestLocale {

// The directory holding cs_CZ.UTF-8 as localedef made it, or "" when it
// could not be made; removed when the program ends.
inline const std::string &MadeCzechLocaleDirectory() {
  struct TMade {
    std::string Dir;
    TMade() {
      char Template[] = "/tmp/kolvena-locale-XXXXXX";
      if (!::mkdtemp(Template))
        return;
      Dir = Template;
      const std::string Output = Dir + "/cs_CZ.UTF-8";
      const char *const Argv[] = {"localedef", "-i", "cs_CZ", "-f", "UTF-8", Output.c_str(), nullptr};
      posix_spawn_file_actions_t Actions;
      posix_spawn_file_actions_init(&Actions);
      posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
      pid_t Pid = 0;
      // localedef may end with a warning status and still have made the
      // locale: what counts is whether it is there.
      if (posix_spawnp(&Pid, "localedef", &Actions, nullptr, const_cast<char *const *>(Argv), environ) == 0) {
        int Status = 0;
        ::waitpid(Pid, &Status, 0);
      }
      posix_spawn_file_actions_destroy(&Actions);
      if (!std::filesystem::exists(Output)) {
        Remove();
        Dir.clear();
      }
    }
    ~TMade() {
      if (!Dir.empty())
        Remove();
    }
    void Remove() const {
      std::error_code Ignored;
      std::filesystem::remove_all(Dir, Ignored);
    }
  };
  static const TMade Made;
  return Made.Dir;
}

// While it lives, the process runs under a comma-decimal locale, if one can
// be had (Active); the earlier locale, and LOCPATH, come back at its end.
class TCommaLocale {
public:
  TCommaLocale() : FSaved(std::setlocale(LC_ALL, nullptr)) {
    for (const char *Name : {"cs_CZ.UTF-8", "cs_CZ.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
      if (Switch(Name))
        return;
    const std::string &Dir = MadeCzechLocaleDirectory();
    if (Dir.empty())
      return;
    if (const char *Old = std::getenv("LOCPATH"))
      FOldLocPath = Old;
    FLocPathSet = true;
    ::setenv("LOCPATH", Dir.c_str(), 1);
    Switch("cs_CZ.UTF-8");
  }
  ~TCommaLocale() {
    std::setlocale(LC_ALL, FSaved.c_str());
    if (FLocPathSet) {
      if (FOldLocPath)
        ::setenv("LOCPATH", FOldLocPath->c_str(), 1);
      else
        ::unsetenv("LOCPATH");
    }
  }
  TCommaLocale(const TCommaLocale &) = delete;
  TCommaLocale &operator=(const TCommaLocale &) = delete;

  bool Active() const { return FActive; }

  // The skip message of a test that cannot have one.
  static constexpr const char *Missing =
      "no comma-decimal locale: none installed (Debian package locales-all) and localedef could not make cs_CZ";

private:
  bool Switch(const char *Name) {
    if (!std::setlocale(LC_ALL, Name))
      return false;
    FActive = std::localeconv()->decimal_point[0] == ',';
    if (!FActive)
      std::setlocale(LC_ALL, FSaved.c_str());
    return FActive;
  }

  std::string FSaved;
  std::optional<std::string> FOldLocPath;
  bool FLocPathSet = false;
  bool FActive = false;
};

} // namespace TestLocale
