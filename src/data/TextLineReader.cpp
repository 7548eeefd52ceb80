/*
 * Holds a whole file in memory and hands it out line by line. open checks that the file exists
 * before opening it, so the two failures stay apart. readLine scans from the current position to
 * the next CR or LF and maps each byte to one character.
 */
#include "data/TextLineReader.h"

#include <QFile>

#include "platform/Failure.h"

namespace zr60b {

namespace {
const QString kSource = QStringLiteral("ZR60B_Log");
constexpr long kPathFileAccessError = 75;
}  // namespace

TextLineReader TextLineReader::open(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw Failure(Failure::kFileNotFound, kSource, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(kPathFileAccessError, kSource, QStringLiteral("Path/File access error"));
    return TextLineReader(file.readAll());
}

QString TextLineReader::readLine() {
    if (atEnd())
        throw Failure(Failure::kInputPastEnd, kSource, QStringLiteral("Input past end of file"));
    qsizetype end = m_pos;
    while (end < m_content.size() && m_content[end] != '\r' && m_content[end] != '\n') ++end;
    const QString line = QString::fromLatin1(m_content.constData() + m_pos, end - m_pos);
    m_pos = end;
    // A CR followed by LF is consumed as one ending. A final line break leaves the reader at the
    // end, so it yields no empty last line.
    if (m_pos < m_content.size() && m_content[m_pos] == '\r') ++m_pos;
    if (m_pos < m_content.size() && m_content[m_pos] == '\n') ++m_pos;
    return line;
}

}  // namespace zr60b
