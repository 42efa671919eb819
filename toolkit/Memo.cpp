#include "toolkit/Memo.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QPlainTextEdit>
#include <QTextDocument>


TMemo::TMemo(TWinControl *AParent)
    : TWinControl(AParent, AParent, new QPlainTextEdit(AParent->ClientWidget()), true, true), FLines(this) {
  QPlainTextEdit *E = Editor();
  E->setTabChangesFocus(true);
  E->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  E->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  E->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  E->document()->setDocumentMargin(2);
  QObject::connect(E, &QPlainTextEdit::textChanged, E, [this] { TextChangedInWidget(); });
}

QPlainTextEdit *TMemo::Editor() const { return static_cast<QPlainTextEdit *>(Widget()); }

std::string TMemo::Text() const {
  QString Shown = Editor()->toPlainText();
  Shown.replace(u'\n', QStringLiteral("\r\n"));
  return FromQt(Shown);
}

void TMemo::SetText(const std::string &Value) {
  const QString Text = ToQtLines(Value);
  if (Text == Editor()->toPlainText())
    return;
  Editor()->setPlainText(Text); // TextChangedInWidget follows
}

void TMemo::LinesChanged() {
  if (FFilling)
    return;
  std::string Joined;
  for (int I = 0; I < FLines.Count(); ++I) {
    if (I > 0)
      Joined += "\r\n";
    Joined += FLines[I];
  }
  FUpdating = true; // the list already holds these lines
  SetText(Joined);
  FUpdating = false;
}

void TMemo::TextChangedInWidget() {
  if (!FUpdating) {
    // The lines as the widget shows them; an empty last line is not one.
    FFilling = true;
    FLines.Clear();
    const QStringList Lines = Editor()->toPlainText().split(u'\n');
    for (qsizetype I = 0; I < Lines.size(); ++I)
      if (I + 1 < Lines.size() || !Lines.at(I).isEmpty())
        FLines.Add(FromQt(Lines.at(I)));
    FFilling = false;
  }
  CallEvent(OnChange, this);
}

bool TMemo::ReadOnly() const { return Editor()->isReadOnly(); }
void TMemo::SetReadOnly(bool Value) { Editor()->setReadOnly(Value); }

void TMemo::SetScrollBars(TScrollStyle Value) {
  FScrollBars = Value;
  const bool Vertical = Value == ssVertical || Value == ssBoth;
  const bool Horizontal = Value == ssHorizontal || Value == ssBoth;
  Editor()->setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  Editor()->setHorizontalScrollBarPolicy(Horizontal && !FWordWrap ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool Value) {
  FWordWrap = Value;
  Editor()->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  SetScrollBars(FScrollBars);
}
