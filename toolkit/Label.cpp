#include "toolkit/Label.h"

#include "toolkit/CaptionText.h"
#include "toolkit/Text.h"

#include <QFontMetrics>
#include <QLabel>

std::string StripAccelChars(const std::string &Caption) {
  std::string Shown;
  Shown.reserve(Caption.size());
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 == Caption.size())
        break; // a lone "&" at the end marks nothing and shows nothing
      ++I;     // "&&" shows "&"; "&x" shows "x"
    }
    Shown += Caption[I];
  }
  return Shown;
}

std::string CaptionAsSaid(const std::string &Caption, bool ShowAccelChar) {
  std::string Said = ShowAccelChar ? StripAccelChars(Caption) : Caption;
  std::string Joined;
  Joined.reserve(Said.size());
  for (size_t I = 0; I < Said.size(); ++I) {
    if (Said[I] == '\r' || Said[I] == '\n') {
      if (Said[I] == '\r' && I + 1 < Said.size() && Said[I + 1] == '\n')
        ++I; // CR LF is one break
      Joined += ' ';
    } else {
      Joined += Said[I];
    }
  }
  return Joined;
}

QWidget *NewCaptionLabel(QWidget *Parent) {
  auto *Label = new QLabel(Parent);
  Label->setTextFormat(Qt::PlainText);
  Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label->setContentsMargins(0, 0, 0, 0);
  Label->setMargin(0);
  Label->setIndent(0);
  return Label;
}

namespace {

// The size of a caption drawn in Font: its advance and the font's line
// height; an empty caption measures as one blank.
QSize TextSize(const QFont &Font, const QString &Text) {
  const QFontMetrics Metrics(Font);
  const QString Measured = Text.isEmpty() ? QStringLiteral(" ") : Text;
  int Width = 0;
  const QStringList Lines = Measured.split(u'\n');
  for (const QString &Line : Lines)
    Width = std::max(Width, Metrics.horizontalAdvance(Line));
  return {Width, Metrics.height() * static_cast<int>(Lines.size())};
}

} // namespace

void ApplyCaption(QWidget *Widget, const std::string &Caption, bool ShowAccelChar, bool AutoSize) {
  auto *Label = static_cast<QLabel *>(Widget);
  const QString Text = ToQtLines(ShowAccelChar ? StripAccelChars(Caption) : Caption);
  Label->setText(Text);
  if (AutoSize)
    Label->resize(TextSize(Label->font(), Text));
}

TLabel::TLabel(TWinControl *AParent) : TCaptionControl(AParent, AParent, NewCaptionLabel(AParent->ClientWidget())) {}
