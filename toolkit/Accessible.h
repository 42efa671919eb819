// What screen readers are told of the controls, through Qt's accessibility
// (on Linux the AT-SPI bus that Orca and other screen readers read).
//
// Names. A control that names itself has its own accessible name
// (TControl::SetAccessibleName) or, a button, a check box, a radio button and
// a group box, its caption without the access-key marks. A caption (a label
// or a static text) that names a control (TControl::SetAccessibleLabel, as a
// label names its focus control) comes first and labels it: "Převod z
// jednotky:" and "název jednotky" make "Převod z jednotky: název jednotky";
// a caption without a closing colon is joined with ": ". A radio button keeps
// its own caption as its name: the caption that names it labels its group,
// as screen readers read a radio group's label. A control that neither has a
// name of its own nor a caption is named as Qt names it (a label by its text).
// Names follow every change of the captions and names they are made of.
//
// Descriptions. The shown part of a control's hint is its description while
// ShowHint is set, whether or not the pointer is on it.
//
// Roles and actions. Qt's own interfaces serve, but for five kinds whose
// Qt 6 interfaces say or do the wrong thing; the layer gives those its own:
// - a form: Qt takes the plain widget for a filler; here it is a window
//   (a frame to AT-SPI) or, with the dialog border, a dialog;
// - a drop-down list: Qt names it by its current entry whatever the program
//   sets; here it has its name, and its current entry is its text and value;
// - a radio button: Qt takes one whose auto-exclusivity is off (the layer
//   keeps the groups itself) for a check box; here it is a radio button,
//   labelled by its group's caption (or its group box);
// - a check box and a radio button: Qt's toggle action changes the widget
//   without a click, behind the layer's back; here it is the user's click,
//   so that the layer's state and OnClick follow;
// - a single-line edit: Qt reports a read-only one as editable too and lets
//   a screen reader edit it; here a read-only edit is read-only text, and
//   only an edit the user may change offers editing (through the paths the
//   user's typing takes, so MaxLength and the code page hold).
#pragma once

class QWidget;

enum class TAccessibleKind { Form, ComboBox, CheckBox, RadioButton, Edit };

// Gives Widget the layer's own interface of Kind, from its first query on.
void SetAccessibleKind(QWidget *Widget, TAccessibleKind Kind);
// The widget of the caption that labels Widget; null for none. The layer's
// own interfaces report it as Widget's label.
void SetAccessibleLabelWidget(QWidget *Widget, QWidget *Label);
// Installs the layer's interface factory ahead of Qt's; the application
// does it once it has made Qt's.
void InstallAccessibleFactory();
