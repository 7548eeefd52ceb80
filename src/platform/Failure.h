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

    // The program's own name as the source of the failures its logic raises; a control's
    // failures name the control ("Chart2D1", "frmStatistics", ...).
    inline static const QString kProgramSource = QStringLiteral("ZR60B_Log");

    static Failure overflow() { return {kOverflow, kProgramSource, QStringLiteral("Overflow")}; }
    // An item asked of a list or collection that it does not hold.
    static Failure subscriptOutOfRange(const QString& source = kProgramSource) {
        return {kSubscriptOutOfRange, source, QStringLiteral("Subscript out of range")};
    }
    // An argument the call cannot work with (a code list entry without its comma, an unknown
    // axis name, no branding line to print).
    static Failure invalidProcedureCall(const QString& source = kProgramSource) {
        return {kInvalidArgument, source, QStringLiteral("Invalid procedure call or argument")};
    }

private:
    long m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

}  // namespace zr60b
