// A hint as Qt shows it: the short part (before a "|"), Windows-1250 to
// Unicode, a carriage return (alone or before a line feed) as a line break,
// and never read as rich text.
#pragma once

#include <QString>

#include <string>

QString HintToToolTip(const std::string &Hint);
// The same text as plain text, for a screen reader: the short part, its
// line breaks as line feeds.
QString HintText(const std::string &Hint);
