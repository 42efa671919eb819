// Conversion between the program's single-byte text (Windows code page 1250)
// and UTF-8, for the edges where text leaves or enters the program, and for
// the program's own literals, which the source holds in UTF-8.
//
// The five bytes that the code page leaves undefined (0x81, 0x83, 0x88, 0x90,
// 0x98) stand for the control characters U+0081, U+0083, U+0088, U+0090 and
// U+0098, so that every byte string survives the round trip unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string Win1250ToUtf8(std::string_view Text);

// Decodes the well-formed UTF-8 sequence at I in Text into Code and gives
// its length; 0 when there is none (overlong forms and surrogates included).
size_t DecodeUtf8(std::string_view Text, size_t I, char32_t &Code);

// False when Utf8 is not well-formed UTF-8 (overlong forms, surrogates and
// code points beyond U+10FFFF included) or holds a character that code page
// 1250 has no byte for; BadOffset, when given, then receives the byte offset
// in Utf8 of the sequence at fault. Out holds the converted text on success.
bool Utf8ToWin1250(std::string_view Utf8, std::string &Out, size_t *BadOffset = nullptr);

// The program's literal texts: Utf8ToWin1250, raising EConvertError when the
// literal holds something the code page cannot.
std::string W1250(std::string_view Utf8Literal);
