/*
 * Builds the adapter list from QSerialPortInfo, pairing each device with its /dev/serial/by-id
 * link by canonical path. It then sorts the list, and derives each adapter's display line, its USB
 * id text and the first USB adapter from it.
 */
#include "link/SerialAdapters.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace zr60b {

namespace {
const QString kById = QStringLiteral("/dev/serial/by-id");
constexpr int kHexDigits = 4;

// Four lowercase hex digits, zero-padded: 0x403 gives "0403".
QString hex(quint16 value) {
    return QStringLiteral("%1").arg(value, kHexDigits, 16, QLatin1Char('0'));
}
}  // namespace

QString SerialAdapter::usbIds() const {
    // Both ids are needed; an adapter with only a vendor id gives empty here although isUsb is
    // true.
    if (!vendorId || !productId) return {};
    return hex(*vendorId) + QLatin1Char(':') + hex(*productId);
}

QString SerialAdapter::summary() const {
    QStringList parts{device};
    if (!stableName.isEmpty()) parts << stableName;
    if (!description.isEmpty()) parts << description;
    if (!usbIds().isEmpty()) parts << QStringLiteral("USB %1").arg(usbIds());
    return parts.join(QStringLiteral("  "));
}

std::optional<SerialAdapter> SerialAdapters::firstUsb() const {
    for (const SerialAdapter& a : list())
        if (a.isUsb()) return a;
    return std::nullopt;
}

QList<SerialAdapter> SystemSerialAdapters::list() const {
    // The stable names are links in /dev/serial/by-id to the device nodes.
    QHash<QString, QString> stable;
    // Keyed by the node each link resolves to; without the directory the map stays empty and every
    // stableName is empty.
    for (const QFileInfo& link : QDir(kById).entryInfoList(QDir::Files | QDir::System))
        stable.insert(link.canonicalFilePath(), link.absoluteFilePath());
    QList<SerialAdapter> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialAdapter a;
        a.device = info.systemLocation();
        // The device path is resolved too, so a device reached through a symlink still finds its
        // link.
        a.stableName = stable.value(QFileInfo(a.device).canonicalFilePath());
        a.description = info.description();
        a.manufacturer = info.manufacturer();
        a.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier()) a.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier()) a.productId = info.productIdentifier();
        out << a;
    }
    // The comparison is lexical, so /dev/ttyUSB10 sorts before /dev/ttyUSB2, and this order
    // decides which adapter firstUsb returns.
    std::sort(out.begin(), out.end(),
              [](const SerialAdapter& x, const SerialAdapter& y) { return x.device < y.device; });
    return out;
}

}  // namespace zr60b
