// The byte protocol of the ZR60B module as the program speaks it: command bytes, the
// acknowledge, the reply deadlines and the words of the link's errors.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace zr60b::protocol {

constexpr quint8 kAck = 6;
constexpr quint8 kCarriageReturn = 13;

constexpr quint8 kCmdReadFirmwareId = 0x10;
constexpr quint8 kCmdSetAddress = 0x14;
constexpr quint8 kCmdReadFram = 0x1E;
constexpr quint8 kCmdWriteFram = 0x1F;
constexpr quint8 kCmdReadMap = 0x21;
constexpr quint8 kCmdReadBattery = 0x26;
constexpr quint8 kCmdReadRpm = 0x27;
constexpr quint8 kCmdReadSpeed = 0x28;
constexpr quint8 kCmdReadCoil1 = 0x2B;
constexpr quint8 kCmdReadCoil2 = 0x2C;
constexpr quint8 kCmdReadDiag = 0x2F;
constexpr quint8 kCmdReadFramBlock = 0x30;
constexpr quint8 kCmdClearDataBuffer = 0x31;
constexpr quint8 kCmdResync = 0x33;
constexpr quint8 kCmdClearStatistics = 0x34;
constexpr quint8 kCmdClearCodes = 0x38;
// The status flags of the diagnostics read and of each log record.
constexpr quint8 kStatusBankAngle = 0x02;
constexpr quint8 kStatusCylinderId = 0x20;
constexpr quint8 kStatusEngineOff = 0x40;
// Follows each clear command byte, so that line noise can never erase the module.
constexpr std::array<quint8, 4> kClearConfirmation{0x69, 0x34, 0xBF, 0x3B};

constexpr int kInterByteWaitMs = 2;
constexpr qint64 kReplyDeadlineUs = 1'000'000;
constexpr qint64 kClearReplyDeadlineUs = 5'000'000;
constexpr int kLinkAttempts = 5;
// A reply that does not check out is tried again, up to this many tries in all.
constexpr int kExchangeAttempts = 3;
constexpr int kFramBlocks = 512;
constexpr int kFramBlockLength = 64;

inline const QString kCommErrorSource = QStringLiteral("Comm Error");
inline const QString kTimeoutText = QStringLiteral("RS-232 timeout. Check cable and click Abort.");
inline const QString kTimeoutRetryText =
    QStringLiteral("RS-232 timeout. Check cable and click Abort or Retry.");
inline const QString kReadingFramCaption = QStringLiteral("Reading FRAM");
inline const QString kCommErrorTitle = QStringLiteral("Communications Error");
inline const QString kPortLostText = QStringLiteral(
    "The serial port has gone away (cable or USB adapter unplugged?). The port has been closed; "
    "reconnect it and try again.");

}  // namespace zr60b::protocol
