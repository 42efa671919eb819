// The tests that measure captions or name the face shown rely on the
// Liberation faces, which stand in for the classic Windows ones. They come
// from the Debian package fonts-liberation (scripts/install-deps installs
// it); without them such a test says so and is skipped.
#pragma once

#include <QFontDatabase>
#include <QString>

namespace TestFonts {

// Needs the application object. A test that relies on the face begins:
//   if (!TestFonts::HasLiberationSans())
//     GTEST_SKIP() << TestFonts::MissingLiberationSans;
inline bool HasLiberationSans() { return QFontDatabase::families().contains(QStringLiteral("Liberation Sans")); }

constexpr const char *MissingLiberationSans =
    "the font face Liberation Sans is not installed (Debian package fonts-liberation)";

} // namespace TestFonts

