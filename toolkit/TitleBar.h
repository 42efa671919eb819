// The room a window's title bar needs to show a caption whole: the caption
// in a bold face a little larger than the window's (as title bars draw
// it), the window's icon, its close button and the frame's margins. Window
// managers differ; this is a generous measure, so that a small dialog is
// never narrower than its own title.
#pragma once

#include <QString>

int TitleBarWidth(const QString &Caption);
