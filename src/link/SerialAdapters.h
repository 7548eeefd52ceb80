// The serial adapters the machine has (USB-serial cables, built-in ports), as the port list and
// `zr60b ports` offer them: the device, its stable /dev/serial/by-id name, the adapter's words
// and USB ids. Behind a small seam so that tests can give a fixed list.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zr60b {

struct SerialAdapter {
    QString device;      // /dev/ttyUSB0
    QString stableName;  // /dev/serial/by-id/usb-FTDI_..., empty when the system gives none
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;

    bool isUsb() const { return vendorId.has_value(); }
    // The name to bind a port entry to: the stable name when there is one (it survives
    // replugging into another socket), else the device.
    QString bindingName() const { return stableName.isEmpty() ? device : stableName; }
    // "0403:6001", or empty without USB ids.
    QString usbIds() const;
    // One line for a list: device, stable name, description, USB ids.
    QString summary() const;
};

class SerialAdapters {
public:
    virtual ~SerialAdapters() = default;
    // Sorted by device.
    virtual QList<SerialAdapter> list() const = 0;

    // The first USB adapter of the list, if any.
    std::optional<SerialAdapter> firstUsb() const;
};

// The adapters QSerialPortInfo reports now.
class SystemSerialAdapters : public SerialAdapters {
public:
    QList<SerialAdapter> list() const override;
};

}  // namespace zr60b
