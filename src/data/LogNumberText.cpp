#include "data/LogNumberText.h"

#include <charconv>

namespace zr60b {

namespace {
// Plain notation from 1E-04 up to seven integer digits; exponent form beyond, as readers of
// the file accept both.
constexpr int kMinPlainExponent = -4;
constexpr int kMaxPlainExponent = 6;
constexpr int kDigits = 7;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
}  // namespace

QString formatSingle(float value) {
    if (value == 0) return QStringLiteral("0");
    // QString::number is locale-independent: the period is always the separator.
    const QString sci = QString::number(double(value), 'e', kDigits - 1);  // "-1.234560e+02"
    const int ePos = sci.indexOf(u'e');
    const bool negative = sci.startsWith(u'-');
    QString digits = sci.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
    const int exponent = sci.mid(ePos + 1).toInt();

    QString out = negative ? QStringLiteral("-") : QString();
    if (exponent < kMinPlainExponent || exponent > kMaxPlainExponent) {
        out += digits.left(1);
        if (digits.size() > 1) out += u'.' + digits.mid(1);
        out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        out += QStringLiteral("%1").arg(qAbs(exponent), 2, 10, QChar(u'0'));
    } else if (exponent < 0) {
        out += u'.' + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        out += digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        out += digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return out;
}

double leadingNumber(QStringView field) {
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == u' ' || field[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < n && (field[i] == u'+' || field[i] == u'-')) ++i;
    qsizetype mantissaDigits = 0;
    while (i < n && isDigit(field[i])) ++i, ++mantissaDigits;
    if (i < n && field[i] == u'.') {
        ++i;
        while (i < n && isDigit(field[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0;
    qsizetype end = i;
    if (i < n && (field[i] == u'E' || field[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < n && (field[j] == u'+' || field[j] == u'-')) ++j;
        const qsizetype expStart = j;
        while (j < n && isDigit(field[j])) ++j;
        if (j > expStart) end = j;
    }
    // A log holds 36,000 numbers: convert the plain ones without building a string each.
    const QStringView number = field.mid(start, end - start);
    char text[64];
    if (number.size() < qsizetype(sizeof text)) {
        qsizetype length = 0;
        for (QChar c : number.mid(number.startsWith(u'+') ? 1 : 0))
            text[length++] = char(c.unicode());
        double value = 0;
        const auto [rest, error] = std::from_chars(text, text + length, value);
        if (error == std::errc() && rest == text + length) return value;
    }
    // Out of range (and very long digit runs): Qt gives an infinity above, 0 below.
    QString slow = number.toString();
    if (slow.endsWith(u'.')) slow.chop(1);  // "5." is five
    return slow.toDouble();
}

}  // namespace zr60b
