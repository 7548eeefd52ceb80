// Texts from log files and the module reach the terminal harmless: control characters (an Esc
// in a comment would otherwise steer the terminal) are written as \xNN.
#pragma once

#include <QString>

namespace zr60b::TextEscape {

QString controls(const QString& text);

}  // namespace zr60b::TextEscape
