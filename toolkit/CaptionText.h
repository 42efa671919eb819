// The layer's own helpers for controls that show a caption as a label does
// (TLabel, TStaticText).
#pragma once

#include <string>

class QLabel;
class QWidget;

// A plain-text label without margins, aligned top left.
QLabel *NewCaptionLabel(QWidget *Parent);
// Shows Caption (Windows-1250; "&" rule when ShowAccelChar; CR or CR LF
// breaks a line) and, with AutoSize, sizes the label to it in its font.
void ApplyCaption(QLabel *Label, const std::string &Caption, bool ShowAccelChar, bool AutoSize);
