// The one failure type of the program: a run-time error with the number, source and the
// description that the user sees in the error prompt.
#pragma once

#include <QString>
#include <exception>

namespace zr60b {

class Failure : public std::exception {
public:
    // The platform's user-error base plus 1000: every communication and file-dialog failure.
    static constexpr long kUserError = -2147220504L;
    static constexpr long kOverflow = 6;
    static constexpr long kSubscriptOutOfRange = 9;
    static constexpr long kInvalidArgument = 5;
    static constexpr long kTypeMismatch = 13;
    static constexpr long kFileNotFound = 53;
    static constexpr long kInputPastEnd = 62;

    Failure(long number, QString source, QString description);

    long number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

    static Failure overflow() { return {kOverflow, QStringLiteral("ZR60B_Log"), QStringLiteral("Overflow")}; }

private:
    long m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

}  // namespace zr60b
