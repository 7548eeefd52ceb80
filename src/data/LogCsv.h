// The held log as comma-separated text for spreadsheets and plotting tools: one header row naming
// each channel with its unit, one row per record in time order, period decimals, nothing after
// the last record. The operating statistics go to a second, small table of their own.
#pragma once

#include <QByteArray>
#include <QString>

#include "state/ProgramState.h"

namespace zr60b {

// "time_s,rpm,vss_mph,map_inhg,spark_adv_deg,bat_v,diag_code,status_flags", then one row for
// each record the log holds (4000 in a whole log).
QByteArray logCsv(const LogData& data);

// "statistic,value", then the totals and the hours in each engine-speed band.
QByteArray statisticsCsv(const LogData& data);

// A value as the tables write it: the single-precision value to seven significant digits,
// with a period and a leading zero ("0.1", "13.5", "2500"), whatever the locale.
QString csvNumber(float value);

}  // namespace zr60b
