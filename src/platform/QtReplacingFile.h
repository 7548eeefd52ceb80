// ReplacingFile over QSaveFile: written beside the target and renamed over it on commit.
#pragma once

#include <QSaveFile>

#include "platform/ReplacingFile.h"

namespace zr60b {

class QtReplacingFile : public ReplacingFile {
public:
    explicit QtReplacingFile(const QString& path);

    bool open() override;
    bool write(const QByteArray& bytes) override;
    bool commit() override;
    void discard() override;
    QString errorString() const override;

private:
    bool fail();
    bool failedWrite();

    QSaveFile m_file;
    QString m_error;  // the first failure, kept: QSaveFile forgets it on commit
};

}  // namespace zr60b
