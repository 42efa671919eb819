// What Qt alone costs for kolvena's windows: a plain Qt Widgets program
// that makes the same kinds of controls at the same places, in the same
// faces and with texts and list entries like the bundled database's first
// category, the About window beside it hidden, and ends at the first paint
// of the main window. No table is read and nothing is computed, so no
// program with these windows starts faster than this one.
#include "bench/startup/QuitAtFirstPaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The faces of the windows: the form's narrowed one and the lists' full one.
QFont Face(int Stretch, bool Bold = false) {
  QFont Font;
  Font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  Font.setPixelSize(11);
  Font.setStretch(Stretch);
  Font.setBold(Bold);
  return Font;
}

template <class T> T *Put(QWidget *Parent, int Left, int Top, int Width, int Height) {
  T *Control = new T(Parent);
  Control->setGeometry(Left, Top, Width, Height);
  return Control;
}

QLabel *Caption(QWidget *Parent, int Left, int Top, const char *Text) {
  auto *Label = new QLabel(QString::fromUtf8(Text), Parent);
  Label->move(Left, Top);
  Label->adjustSize();
  return Label;
}

void MakeMainControls(QWidget *C) {
  Caption(C, 16, 0, "Jazyk");
  auto *Czech = Put<QRadioButton>(C, 16, 16, 57, 17);
  Czech->setText(QString::fromUtf8("Česky"));
  Czech->setChecked(true);
  Put<QRadioButton>(C, 80, 16, 65, 17)->setText(QStringLiteral("&English"));
  Caption(C, 192, 0, "Druh jednotek");
  for (int Box = 0; Box < 2; ++Box) {
    auto *Combo = Put<QComboBox>(C, 192, 16, 225, 21);
    for (int I = 0; I < 74; ++I)
      Combo->addItem(QString::fromUtf8("Délka %1").arg(I));
    Combo->setVisible(Box == 0);
  }
  Put<QCheckBox>(C, 432, 20, 161, 17)->setText(QString::fromUtf8("Zobrazovat staré jednotky"));
  Caption(C, 560, 0, "12:00:00");
  Caption(C, 8, 48, "Převod z jednotky:");
  Caption(C, 312, 48, "Na jednotku:");
  const int Lefts[] = {8, 8, 208, 312, 312, 512};
  const int Widths[] = {201, 201, 89, 201, 201, 89};
  for (int K = 0; K < 6; ++K) {
    auto *List = Put<QListWidget>(C, Lefts[K], 64, Widths[K], 161);
    List->setFont(Face(100));
    const bool Symbols = K == 2 || K == 5;
    for (int I = 0; I < 53; ++I)
      List->addItem(Symbols ? QString::fromUtf8("mm²") : QString::fromUtf8("kilometr čtvereční %1").arg(I));
    List->setCurrentRow(0);
    List->setVisible(K != 1 && K != 4); // the English lists wait hidden
  }
  auto *Input = Put<QLineEdit>(C, 8, 240, 169, 21);
  Input->setMaxLength(16);
  Input->setText(QStringLiteral("1"));
  Caption(C, 192, 246, "m")->setFont(Face(100));
  for (int K = 0; K < 4; ++K) {
    auto *Output = Put<QLineEdit>(C, 312, 240, 169, 21);
    Output->setReadOnly(true);
    Output->setText(QStringLiteral("1000"));
    Output->setVisible(K == 3);
  }
  Caption(C, 496, 246, "mm")->setFont(Face(100));
  for (int Left : {8, 312})
    Put<QCheckBox>(C, Left, 272, 153, 17)->setText(QString::fromUtf8("Zobrazit komentář jednotky"));
  auto *Group = Put<QGroupBox>(C, 496, 264, 105, 113);
  Group->setTitle(QString::fromUtf8("Formát zobrazení"));
  const char *const Formats[] = {"Normálně", "Vědecky", "Zaokrouhleně", "Zlomek"};
  for (int K = 0; K < 4; ++K) {
    auto *Radio = Put<QRadioButton>(Group, 8, 16 + 24 * K, 89, 17);
    Radio->setText(QString::fromUtf8(Formats[K]));
    Radio->setChecked(K == 0);
  }
  for (int K = 0; K < 4; ++K) {
    auto *Memo = Put<QPlainTextEdit>(C, K % 2 ? 8 : 312, 296, 169, 81);
    Memo->setFont(Face(100));
    Memo->setReadOnly(true);
    Memo->setPlainText(QString::fromUtf8("Základní jednotka délky."));
    Memo->hide();
  }
  for (int K = 0; K < 2; ++K) {
    auto *Numbers = Put<QListWidget>(C, 216 + 48 * K, 264, 41, 81);
    for (int I = 0; I < 53; ++I)
      Numbers->addItem(QString::number(I + 1));
    Numbers->hide();
  }
}

void MakeAboutControls(QWidget *A) {
  struct TText {
    int Left, Top;
    const char *Text;
  };
  const TText Texts[] = {{32, 15, "Převáděč jednotek navzájem.     Verze 1.8"},
                         {32, 30, "(c) The Kolvena project"},
                         {32, 45, "Náměty na zlepšení zasílejte na adresu: "},
                         {224, 44, "kolvena@example.org"},
                         {32, 60, "Domácí stránka: https://kolvena.example.org/"},
                         {32, 80, "Freeware"},
                         {32, 136, "Počet jednotek v databázi:"},
                         {224, 136, "1233"},
                         {32, 150, "Fyzicky dostupná paměť pro Windows:"},
                         {224, 150, "16 000 000 KB"},
                         {32, 164, "Užívaná paměť:"},
                         {224, 164, "10 %"}};
  for (const TText &T : Texts) {
    QLabel *Label = Caption(A, T.Left, T.Top, T.Text);
    if (T.Top == 80)
      Label->setFont(Face(94, true));
  }
  Put<QPushButton>(A, 136, 232, 73, 25)->setText(QStringLiteral("OK"));
}

} // namespace

int main(int argc, char **argv) {
  QApplication Program(argc, argv);
  QuitAtFirstPaint Quit([] { QCoreApplication::quit(); });
  Program.installEventFilter(&Quit);
  QWidget Window;
  auto *Layout = new QVBoxLayout(&Window);
  Layout->setContentsMargins(0, 0, 0, 0);
  auto *Menu = new QMenuBar(&Window);
  Menu->addMenu(QStringLiteral("&Konec"));
  Menu->addMenu(QStringLiteral("O progr&amu"));
  Layout->setMenuBar(Menu);
  auto *Client = new QWidget(&Window);
  Layout->addWidget(Client);
  Window.setFont(Face(94));
  Window.setFixedSize(612, 402);
  MakeMainControls(Client);
  QWidget About;
  About.setFont(Face(94));
  About.setFixedSize(356, 270);
  MakeAboutControls(&About);
  Window.show();
  return Program.exec();
}
