#include "toolkit/Hint.h"

#include "toolkit/Text.h"

#include <QTextDocument> // Qt::mightBeRichText

QString HintToToolTip(const std::string &Hint) {
  QString Text = ToQt(Hint.substr(0, Hint.find('|')));
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(u'\r', u'\n');
  if (!Qt::mightBeRichText(Text))
    return Text;
  // Qt would take it for HTML: hand it over as HTML that shows the text.
  return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped() + QStringLiteral("</p>");
}
