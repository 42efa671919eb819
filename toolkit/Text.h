// The edge between the program's Windows-1250 text and Qt's Unicode strings.
// Every text a control shows passes ToQt; every text read back from a widget
// passes FromQt. A character the code page has no byte for reads back as "?",
// as it would from a single-byte control.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

QString ToQt(std::string_view Text);
std::string FromQt(const QString &Text);
// ToQt for text of several lines: CR LF, CR or LF between lines, as Qt's
// widgets want them (LF).
QString ToQtLines(std::string_view Text);

class TStrings;
// ToQt for entries First to Count() - 1 of Items.
QStringList ToQt(const TStrings &Items, int First);

// One Windows-1250 byte for a single character; false for a character the
// code page cannot hold.
bool CharToWin1250(QChar C, char &Byte);
