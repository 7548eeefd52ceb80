#include "platform/QtReplacingFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zr60b {

QtReplacingFile::QtReplacingFile(const QString& path) : m_file(path) {}

bool QtReplacingFile::failedWrite() {
    // A write that stops short leaves Qt without the cause ("Unknown error"); the system names
    // it at the next byte, which goes into the temporary file that is thrown away anyway.
    const int fd = m_file.handle();
    const char probe = 0;
    if (m_error.isEmpty() && fd >= 0 && ::write(fd, &probe, 1) < 0)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    return fail();
}

bool QtReplacingFile::fail() {
    if (m_error.isEmpty()) {
        m_error = m_file.errorString();
        // Without the system's words, at least no "Unknown error".
        if (m_error.isEmpty() || m_file.error() == QFileDevice::NoError)
            m_error = QStringLiteral("write error");
    }
    return false;
}

bool QtReplacingFile::open() {
    if (!m_file.open(QIODevice::WriteOnly)) return fail();
    return true;
}

bool QtReplacingFile::write(const QByteArray& bytes) {
    if (!m_error.isEmpty() || !m_file.isOpen()) return false;
    if (m_file.write(bytes) != bytes.size() || m_file.error() != QFileDevice::NoError)
        return failedWrite();
    return true;
}

bool QtReplacingFile::commit() {
    if (!m_error.isEmpty() || !m_file.isOpen()) {
        discard();
        return false;
    }
    // A buffered write fails only when it reaches the disk; QSaveFile::commit() would then
    // report "Unknown error" and, from a flush at close, even success.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        failedWrite();
        discard();
        return false;
    }
    if (!m_file.commit()) return fail();
    return true;
}

void QtReplacingFile::discard() {
    if (!m_file.isOpen()) return;
    // A cancelled commit closes the device and removes what was written.
    m_file.cancelWriting();
    m_file.commit();
}

QString QtReplacingFile::errorString() const {
    return m_error;
}

}  // namespace zr60b
