// The room a window's title bar needs to show a caption whole: the caption
// in a bold face a little larger than the window's (as title bars draw
// it), the window's icon, its close button and the frame's margins. Window
// managers differ; this is a generous measure, so that a small dialog is
// never narrower than its own title.
#pragma once

#include <QString>
#include <Qt>

int TitleBarWidth(const QString &Caption);

// The frame of a dialog: a title and a close button, no minimise or
// maximise.
inline constexpr Qt::WindowFlags DialogWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
