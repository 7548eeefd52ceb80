// Numbers as log files hold them: single-precision values to seven significant digits with a
// period in every locale (".1", "-.5", "2500", "1E-05"), and the lenient reading of a field's
// leading number.
#pragma once

#include <QString>
#include <QStringView>

namespace zr60b {

QString formatSingle(float value);

// The longest leading part of `field` that forms a decimal number (leading blanks skipped,
// optional sign, digits, optional period and fraction, optional exponent); 0 when there is none.
double leadingNumber(QStringView field);

}  // namespace zr60b
