#include "toolkit/Hint.h"

#include "toolkit/Text.h"

#include <QTextDocument> // Qt::mightBeRichText

QString HintText(const std::string &Hint) { return ToQtLines(std::string_view(Hint).substr(0, Hint.find('|'))); }

QString HintToToolTip(const std::string &Hint) {
  const QString Text = HintText(Hint);
  if (!Qt::mightBeRichText(Text))
    return Text;
  // Qt would take it for HTML: hand it over as HTML that shows the text.
  return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped() + QStringLiteral("</p>");
}
