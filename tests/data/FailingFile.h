// A save target that stands for a disk filling up: it takes a number of bytes, then every write
// fails, or it fails when the file is put in place. What it would put in place lands in `disk`.
#pragma once

#include "platform/ReplacingFile.h"

namespace zr60b::test {

class FailingFile : public ReplacingFile {
public:
    static constexpr qint64 kUnlimited = -1;
    static inline const QString kNoSpace = QStringLiteral("No space left on device");

    FailingFile(QByteArray& disk, qint64 room, bool failAtCommit)
        : m_disk(disk), m_room(room), m_failAtCommit(failAtCommit) {}

    bool open() override { return true; }
    bool write(const QByteArray& bytes) override {
        if (m_failed || (m_room != kUnlimited && m_written.size() + bytes.size() > m_room))
            return fail();
        m_written += bytes;
        return true;
    }
    bool commit() override {
        if (m_failed || m_failAtCommit) return fail();
        m_disk = m_written;
        return true;
    }
    void discard() override { m_written.clear(); }
    QString errorString() const override { return m_failed ? kNoSpace : QString(); }

private:
    bool fail() {
        m_failed = true;
        return false;
    }

    QByteArray& m_disk;
    qint64 m_room;
    bool m_failAtCommit;
    bool m_failed = false;
    QByteArray m_written;
};

}  // namespace zr60b::test
