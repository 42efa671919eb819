#include "toolkit/Edit.h"

#include "toolkit/Accessible.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

// Takes what the user typed or pasted: characters the code page cannot hold
// become "?", and beyond MaxLength only as much of the insertion as fits is
// kept. The program's own texts pass untouched.
class TEditInputFilter final : public QValidator {
public:
  TEditInputFilter(QObject *Parent, const int &MaxLength) : QValidator(Parent), FMaxLength(MaxLength) {}

  QString Accepted;     // the text before the change being checked
  bool Program = false; // the program is setting the text

  State validate(QString &Input, int &Pos) const override {
    if (Program)
      return Acceptable;
    QString Text;
    Text.reserve(Input.size());
    int NewPos = Pos;
    for (qsizetype I = 0; I < Input.size(); ++I) {
      const QChar C = Input.at(I);
      char Byte = 0;
      if (C.isHighSurrogate() && I + 1 < Input.size() && Input.at(I + 1).isLowSurrogate()) {
        if (I + 1 < Pos)
          --NewPos;
        ++I;
        Text += u'?';
      } else {
        Text += CharToWin1250(C, Byte) ? C : QChar(u'?');
      }
    }
    if (FMaxLength > 0 && Text.size() > FMaxLength && Text.size() > Accepted.size()) {
      // The inserted part lies between what the old and new texts share at
      // their start and at their end.
      const qsizetype Shorter = std::min(Text.size(), Accepted.size());
      qsizetype Prefix = 0;
      while (Prefix < Shorter && Text.at(Prefix) == Accepted.at(Prefix))
        ++Prefix;
      Prefix = std::min<qsizetype>(Prefix, NewPos);
      qsizetype Suffix = 0;
      while (Suffix < Shorter - Prefix && Text.at(Text.size() - 1 - Suffix) == Accepted.at(Accepted.size() - 1 - Suffix))
        ++Suffix;
      const qsizetype Removed = Accepted.size() - Prefix - Suffix;
      const qsizetype Inserted = Text.size() - Prefix - Suffix;
      const qsizetype Room = std::max<qsizetype>(0, FMaxLength - (Accepted.size() - Removed));
      const qsizetype Kept = std::min(Inserted, Room);
      Text = Text.left(Prefix + Kept) + Text.right(Suffix);
      NewPos = static_cast<int>(Prefix + Kept);
      if (Text == Accepted)
        return Invalid; // nothing fits: no change at all
    }
    Input = Text;
    Pos = std::clamp(NewPos, 0, static_cast<int>(Input.size()));
    return Acceptable;
  }

private:
  const int &FMaxLength;
};

TEditInputFilter *FilterOf(const QLineEdit *Edit) {
  return static_cast<TEditInputFilter *>(const_cast<QValidator *>(Edit->validator()));
}

} // namespace

TEdit::TEdit(TWinControl *AParent) : TWinControl(AParent, AParent, new QLineEdit(AParent->ClientWidget()), true, true) {
  QLineEdit *E = LineEdit();
  SetAccessibleKind(E, TAccessibleKind::Edit); // read-only text when read-only
  E->setValidator(new TEditInputFilter(E, FMaxLength));
  E->setFrame(true);
  QObject::connect(E, &QLineEdit::textChanged, E, [this](const QString &Text) {
    FilterOf(LineEdit())->Accepted = Text;
    CallEvent(OnChange, this);
  });
}

QLineEdit *TEdit::LineEdit() const { return static_cast<QLineEdit *>(Widget()); }

std::string TEdit::Text() const { return FromQt(LineEdit()->text()); }

void TEdit::SetText(const std::string &Value) {
  TEditInputFilter *Filter = FilterOf(LineEdit());
  Filter->Program = true;
  LineEdit()->setText(ToQt(Value));
  Filter->Program = false;
}

bool TEdit::ReadOnly() const { return LineEdit()->isReadOnly(); }
void TEdit::SetReadOnly(bool Value) { LineEdit()->setReadOnly(Value); }

void TEdit::SetMaxLength(int Value) { FMaxLength = std::max(0, Value); }

