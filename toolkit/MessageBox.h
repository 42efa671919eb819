// The message box, a replaceable service: the application's exception report
// and any question of the program go through MessageBox, which a test can
// replace to record what would have been shown.
#pragma once

#include "rtl/Beep.h" // MB_OK

#include <functional>
#include <string>

constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = MB_ICONERROR;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Text and Caption are Windows-1250; Flags combine one button set and one
// icon; the answer is the ID of the button pressed.
using TMessageBoxService = std::function<int(const std::string &Text, const std::string &Caption, int Flags)>;

int MessageBox(const std::string &Text, const std::string &Caption, int Flags);
// Installs Service (an empty one restores the Qt message box) and answers the
// service it replaces.
TMessageBoxService SetMessageBoxService(TMessageBoxService Service);
