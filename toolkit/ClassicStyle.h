// The layer's own helper: Qt's "Windows" style, for the controls whose
// classic shape the default style does not give (the drop-down list opening
// below its box, the group box frame through its caption). Null when the
// style is missing.
#pragma once

class QStyle;

QStyle *ClassicStyle();
