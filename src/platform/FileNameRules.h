// The rules for a file name the user types into a save dialog: a name without an extension
// gets the one the dialog's filter offers, so that the file is not hidden later by the Open
// dialog's filter.
#pragma once

#include <QString>

namespace zr60b::FileNameRules {

// The extension of the filter's first pattern: "Log files (*.log)|*.log" gives "log"; a filter
// whose first pattern is "*.*" gives none.
QString filterExtension(const QString& filter);

// `path` with ".extension" added when its file name has no extension; a name ending in a period
// gets the extension after that period; a name with an extension stays as typed.
QString withExtension(const QString& path, const QString& extension);

}  // namespace zr60b::FileNameRules
