// An icon that is made when it is first drawn, not when it is set: making
// one from image data starts Qt's image readers and their plugins, a good
// part of a window's start-up.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

#include <functional>

// Load makes the icon on first use. Sizes, when given, answers which sizes
// the icon has (in its normal, off form) without making it.
QIcon DeferredIcon(std::function<QIcon()> Load, QList<QSize> Sizes = {});
