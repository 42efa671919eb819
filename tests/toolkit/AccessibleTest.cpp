// What the layer tells a screen reader through Qt's accessibility: names
// made of a caption and the control's own part, roles Qt would get wrong,
// read-only edits, hints as descriptions, and a toggle that is a click.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/StaticText.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QAccessibleInterface *Iface(TControl *Control) {
  return QAccessible::queryAccessibleInterface(Control->Widget());
}

std::string Said(TControl *Control, QAccessible::Text Kind = QAccessible::Name) {
  return Iface(Control)->text(Kind).toStdString();
}

std::vector<std::string> LabelsOf(TControl *Control) {
  std::vector<std::string> Names;
  for (const auto &Relation : Iface(Control)->relations(QAccessible::Label))
    Names.push_back(Relation.first->text(QAccessible::Name).toStdString());
  return Names;
}

class AccessibleTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApplication();
    Form = std::make_unique<TTestForm>();
    Caption = new TLabel(Form.get());
    Caption->SetCaption(W1250("Převod z &jednotky:"));
  }

  std::unique_ptr<TTestForm> Form;
  TLabel *Caption = nullptr;
};

TEST_F(AccessibleTest, ANameIsItsCaptionAndItsOwnPartAndFollowsBothAndTheCaptionsEnd) {
  auto *Edit = new TEdit(Form.get());
  EXPECT_EQ(Said(Edit), "") << "no name before one is given";
  Edit->SetAccessibleLabel(Caption);
  Edit->SetAccessibleName(W1250("vstupní hodnota"));
  EXPECT_EQ(Said(Edit), "Převod z jednotky: vstupní hodnota") << "shown as the user reads it, without the access mark";
  EXPECT_EQ(LabelsOf(Edit), std::vector<std::string>{"Převod z jednotky:"});
  Edit->SetAccessibleName("input value");
  Caption->SetCaption("Convert\r\nfrom unit");
  EXPECT_EQ(Said(Edit), "Convert from unit: input value") << "lines joined, a caption without a colon joined with one";
  // A static text names a control too; the label it had lets it go.
  auto *Other = new TStaticText(Form.get());
  Other->SetCaption("To unit:");
  Edit->SetAccessibleLabel(Other);
  Caption->SetCaption("Ignored:");
  EXPECT_EQ(Said(Edit), "To unit: input value");
  delete Other;
  EXPECT_EQ(Said(Edit), "input value") << "a caption that goes leaves the control's own part";
  EXPECT_TRUE(LabelsOf(Edit).empty());
  Edit->SetAccessibleName("");
  EXPECT_EQ(Said(Edit), "");
}

TEST_F(AccessibleTest, AComboBoxIsNamedByItsCaptionAndShowsItsEntryAsItsValue) {
  auto *Box = new TComboBox(Form.get());
  for (const char *Utf8 : {"Délka", "Hmotnost"})
    Box->Items().Add(W1250(Utf8));
  Box->SetItemIndex(1);
  Caption->SetCaption("Druh jednotek");
  Box->SetAccessibleLabel(Caption);
  EXPECT_EQ(Iface(Box)->role(), QAccessible::ComboBox);
  EXPECT_EQ(Said(Box), "Druh jednotek");
  EXPECT_EQ(Said(Box, QAccessible::Value), "Hmotnost");
  ASSERT_NE(Iface(Box)->textInterface(), nullptr);
  EXPECT_EQ(Iface(Box)->textInterface()->text(0, -1).toStdString(), "Hmotnost");
  Box->SetItemIndex(0);
  EXPECT_EQ(Said(Box), "Druh jednotek");
  EXPECT_EQ(Said(Box, QAccessible::Value), "Délka");
}

TEST_F(AccessibleTest, RadioButtonsAreRadioButtonsLabelledByTheirGroupAndToggleAsAClick) {
  auto *Group = new TGroupBox(Form.get());
  Group->SetCaption(W1250("Formát zobrazení"));
  auto *Normal = new TRadioButton(Group);
  Normal->SetCaption(W1250("&Normálně"));
  auto *Fraction = new TRadioButton(Group);
  Fraction->SetCaption("Fraction");
  Normal->SetChecked(true);
  auto *Czech = new TRadioButton(Form.get());
  Czech->SetCaption(W1250("Česky"));
  Czech->SetAccessibleLabel(Caption);
  int Clicks = 0;
  Fraction->OnClick = [&](TObject *) { ++Clicks; };

  for (TRadioButton *R : {Normal, Fraction, Czech})
    EXPECT_EQ(Iface(R)->role(), QAccessible::RadioButton) << Said(R);
  EXPECT_EQ(Said(Normal), "Normálně") << "its own caption, the group's caption as its label";
  EXPECT_EQ(LabelsOf(Normal), std::vector<std::string>{"Formát zobrazení"});
  EXPECT_EQ(Said(Czech), "Česky");
  EXPECT_EQ(LabelsOf(Czech), std::vector<std::string>{"Převod z jednotky:"});
  EXPECT_TRUE(Iface(Normal)->state().checked);
  EXPECT_FALSE(Iface(Fraction)->state().checked);

  QAccessibleActionInterface *Actions = Iface(Fraction)->actionInterface();
  ASSERT_NE(Actions, nullptr);
  Actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(Fraction->Checked());
  EXPECT_FALSE(Normal->Checked()) << "the layer's group followed";
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Iface(Fraction)->state().checked);
  EXPECT_FALSE(Iface(Normal)->state().checked);
}

TEST_F(AccessibleTest, AReadOnlyEditIsReadOnlyTextAndAnEditableOneCanBeEdited) {
  auto *Edit = new TEdit(Form.get());
  Edit->SetText("12,5");
  for (const bool ReadOnly : {false, true}) {
    SCOPED_TRACE(ReadOnly ? "read-only" : "editable");
    Edit->SetReadOnly(ReadOnly);
    const QAccessible::State State = Iface(Edit)->state();
    EXPECT_EQ(Iface(Edit)->role(), QAccessible::EditableText);
    EXPECT_EQ(State.readOnly, ReadOnly);
    EXPECT_EQ(State.editable, !ReadOnly);
    EXPECT_EQ(Iface(Edit)->editableTextInterface() == nullptr, ReadOnly);
    ASSERT_NE(Iface(Edit)->textInterface(), nullptr);
    EXPECT_EQ(Iface(Edit)->textInterface()->text(0, -1).toStdString(), "12,5");
  }
  Edit->SetReadOnly(false);
  Edit->SetMaxLength(5);
  Iface(Edit)->editableTextInterface()->insertText(4, "678");
  EXPECT_EQ(Edit->Text(), "12,56") << "through the user's path, so the length limit holds";
}

TEST_F(AccessibleTest, TheHintsShownPartIsTheDescriptionWhileHintsAreShown) {
  // A list, whose Qt interface does not fall back on the tool tip.
  auto *List = new TListBox(Form.get());
  List->Items().Add("km");
  List->SetHint(W1250("Značka jednotky.\r\nRychlý výběr|v řádku stavu"));
  EXPECT_EQ(Said(List, QAccessible::Description), "");
  List->SetShowHint(true);
  EXPECT_EQ(Said(List, QAccessible::Description), "Značka jednotky.\nRychlý výběr");
  List->SetShowHint(false);
  EXPECT_EQ(Said(List, QAccessible::Description), "");
}

TEST_F(AccessibleTest, AFormIsAWindowOrWithTheDialogBorderADialog) {
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->Widget())->role(), QAccessible::Window);
  Form->SetBorderStyle(bsDialog);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->Widget())->role(), QAccessible::Dialog);
}

} // namespace
