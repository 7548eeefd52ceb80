// A file that takes the place of any earlier file of its name only once it is completely
// written: until commit() succeeds, the earlier file stays as it was. The first failure sticks,
// so a caller may write on and ask once at the end.
#pragma once

#include <QByteArray>
#include <QString>

namespace zr60b {

class ReplacingFile {
public:
    virtual ~ReplacingFile() = default;

    // False when the file cannot be created; errorString() says why.
    virtual bool open() = 0;
    // False when not every byte reached the file, now or at an earlier write.
    virtual bool write(const QByteArray& bytes) = 0;
    // Flushes, checks and puts the file in place. False leaves the earlier file untouched.
    virtual bool commit() = 0;
    // Throws away what was written; the earlier file stays.
    virtual void discard() = 0;
    // The system's words for the first failure ("No space left on device").
    virtual QString errorString() const = 0;

    // The whole content in one piece: true when it is in place.
    bool writeWhole(const QByteArray& bytes) {
        if (open() && write(bytes) && commit()) return true;
        discard();
        return false;
    }
};

}  // namespace zr60b
