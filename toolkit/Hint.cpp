#include "toolkit/Hint.h"

#include "toolkit/Text.h"

#include <QTextDocument> // Qt::mightBeRichText

QString HintToToolTip(const std::string &Hint) {
  const QString Text = ToQtLines(std::string_view(Hint).substr(0, Hint.find('|')));
  if (!Qt::mightBeRichText(Text))
    return Text;
  // Qt would take it for HTML: hand it over as HTML that shows the text.
  return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped() + QStringLiteral("</p>");
}
