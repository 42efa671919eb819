// Where the program lies. The unit database and the language marker are
// looked for beside the executable, never in the current directory, so the
// executable's path is a service that a test can point elsewhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The executable's full path with every link followed (/proc/self/exe), as
// the file system spells it; empty when the system does not tell.
std::string ExeName();
// The directory part of ExeName with its trailing "/".
std::string ExeDir();
// The directory part of Path with its trailing "/"; empty when Path has none.
std::string ExtractFilePath(std::string_view Path);

using TExeNameSource = std::function<std::string()>;
// Installs Source (an empty one restores /proc/self/exe) and answers the
// source it replaces.
TExeNameSource SetExeNameSource(TExeNameSource Source);
