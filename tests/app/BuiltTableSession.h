// The program started over a copy of the unit database the build makes
// (bin/Zirudizi.dbf), for scenarios over the real units.
#pragma once

#include "tests/app/KolvenaSession.h"

#include <filesystem>
#include <string>

namespace KolvenaTest {

inline const std::string BuiltTable = std::string(KOLVENA_BINARY_DIR) + "/bin/Zirudizi.dbf";

// The program started over a copy of the built unit database.
class BuiltSession {
public:
  BuiltSession() : FSession(Session::Deferred{}, Options()) {
    std::filesystem::copy_file(BuiltTable, FSession.TablePath());
    FSession.Start();
  }
  Session &S() { return FSession; }

private:
  static Session::Options Options() {
    Session::Options O;
    O.WithTable = false;
    return O;
  }
  Session FSession;
};

} // namespace KolvenaTest
