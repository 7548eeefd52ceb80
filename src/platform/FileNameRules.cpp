/*
 * Takes the extension from a dialog filter and adds it to a typed file name that lacks one.
 */
#include "platform/FileNameRules.h"

namespace zr60b::FileNameRules {

QString filterExtension(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) return {};
    qsizetype end = star + 2;
    while (end < filter.size() && filter.at(end).isLetterOrNumber()) ++end;
    return filter.mid(star + 2, end - star - 2);
}

QString withExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty()) return path;
    const qsizetype nameStart = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    if (nameStart >= path.size()) return path;  // a folder, not a file name
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder: "logs.old/run" becomes
    // "logs.old/run.log".
    if (dot < nameStart) return path + u'.' + extension;
    if (dot == path.size() - 1) return path + extension;
    return path;
}

}  // namespace zr60b::FileNameRules
