// Reads a text file of the platform's 8-bit character set line by line, as the branding file
// is read: lines end at CR LF, CR or LF and are taken whole; reading past the end fails.
#pragma once

#include <QByteArray>
#include <QString>

namespace zr60b {

class TextLineReader {
public:
    explicit TextLineReader(QByteArray content) : m_content(std::move(content)) {}
    // Throws Failure "File not found" or "Path/File access error".
    static TextLineReader open(const QString& path);

    bool atEnd() const { return m_pos >= m_content.size(); }
    // Throws Failure "Input past end of file" at the end.
    QString readLine();

private:
    QByteArray m_content;
    qsizetype m_pos = 0;
};

}  // namespace zr60b
