// A machine's serial adapters as a test gives them: a built-in port and two USB cables.
#pragma once

#include "link/SerialAdapters.h"

namespace zr60b::test {

// list() returns adapters, which a test may replace. The default is the built-in port and the FTDI
// cable; acm() supplies a third adapter to add.
class FixedSerialAdapters : public SerialAdapters {
public:
    QList<SerialAdapter> list() const override { return adapters; }

    static SerialAdapter builtIn() {
        // The built-in port has only a port name; every USB field is empty.
        return {QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}, {}, {}};
    }
    static SerialAdapter ftdi() {
        return {QStringLiteral("/dev/ttyUSB0"),
                QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1XYZ-if00-port0"),
                QStringLiteral("FT232R USB UART"),
                QStringLiteral("FTDI"),
                QStringLiteral("A10K1XYZ"),
                quint16(0x0403),
                quint16(0x6001)};
    }
    static SerialAdapter acm() {
        return {QStringLiteral("/dev/ttyACM0"),
                {},
                QStringLiteral("USB Serial"),
                {},
                {},
                quint16(0x2341),
                quint16(0x0043)};
    }

    QList<SerialAdapter> adapters{builtIn(), ftdi()};
};

}  // namespace zr60b::test
