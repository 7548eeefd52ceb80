/*
 * Keeps the chosen entry in ShellState::CommPort, saves it under "CommPort" in the properties
 * section and resolves it to a device through PortBinding. select and bindDevice close an open
 * port, so the next command that opens it reaches the newly chosen device. bindFirstUsbAdapter
 * acts only on a first start and writes only Com1's binding.
 */
#include "link/PortSelection.h"

#include "link/PortBinding.h"
#include "platform/Failure.h"
#include "platform/Procedure.h"

namespace zr60b {

namespace {
constexpr long kInvalidPropertyValue = 380;
const QString kCommPortKey = QStringLiteral("CommPort");
}  // namespace

PortSelection::PortSelection(ShellState& shell, SettingsStore& settings, SerialPort& port,
                             Prompts& prompts)
    : m_shell(shell), m_settings(settings), m_port(port), m_prompts(prompts) {}

QStringList PortSelection::entries() {
    QStringList list;
    list.reserve(kPortCount);
    for (int i = 1; i <= kPortCount; ++i) list << PortBinding::entryName(i);
    return list;
}

int PortSelection::selectedIndex() const {
    // CommPort 0 or 256 throws instead of giving index -1 or 255; Com1 is index 0.
    if (m_shell.CommPort < 1 || m_shell.CommPort > kPortCount)
        throw Failure(kInvalidPropertyValue, QStringLiteral("ZR60B_Log"),
                      QStringLiteral("Invalid property value"));
    return m_shell.CommPort - 1;
}

void PortSelection::closePort() {
    if (m_port.isOpen()) m_port.close();
}

void PortSelection::select(int index) {
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // Index 2 stores CommPort 3, Com3; CommPort changes before the settings write runs inside
        // its step.
        m_shell.CommPort = static_cast<std::int16_t>(index + 1);
        s([&] {
            m_settings.write(QString::fromLatin1(SettingsStore::kProperties), kCommPortKey,
                             QString::number(m_shell.CommPort));
        });
        // Closing comes last, after the new entry is in place.
        closePort();
    });
}

QString PortSelection::device() const {
    return PortBinding::deviceFor(m_settings, m_shell.CommPort);
}

bool PortSelection::deviceBound() const {
    return PortBinding::isBound(m_settings, m_shell.CommPort);
}

void PortSelection::bindDevice(const QString& path) {
    const QString before = device();
    PortBinding::bind(m_settings, m_shell.CommPort, path);
    // Resolved devices are compared, not paths: binding unbound Com1 to /dev/ttyS0 leaves the
    // device the same and the port open.
    if (device() != before) closePort();
}

bool PortSelection::bindFirstUsbAdapter(const SerialAdapters& adapters) {
    const bool portChosen =
        !m_settings.read(QString::fromLatin1(SettingsStore::kProperties), kCommPortKey, QString())
             .isEmpty();
    // Any stored CommPort, even "1", means the user chose before; an existing Com1 binding is
    // never overwritten.
    if (portChosen || m_shell.CommPort != 1 || PortBinding::isBound(m_settings, 1)) return false;
    const std::optional<SerialAdapter> usb = adapters.firstUsb();
    if (!usb) return false;
    PortBinding::bind(m_settings, 1, usb->bindingName());
    return true;
}

}  // namespace zr60b
