// The controls of the Data Port Setup frame: the port entries Com1..Com255, the device the
// selected entry reaches (any device path, or one of the machine's serial adapters, named with
// their description and USB ids so that binding an entry to one is one choice), and OK.
// A thin view over PortSelection.
#pragma once

#include <QWidget>

#include "app/Services.h"
#include "link/PortSelection.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zr60b {

class PortSelectPanel : public QWidget {
    Q_OBJECT
public:
    PortSelectPanel(Services& services, QGroupBox* frame);

    // The port list and its selection at load; a stored number outside the list throws.
    void fill();
    // Offers the serial adapters the machine has now (called when the frame is shown).
    void refreshSystemPorts();
    // Where the adapters come from; the system's by default.
    void setAdapters(const SerialAdapters* adapters) {
        m_adapters = adapters ? adapters : &m_system;
    }

    QComboBox* cboPort() const { return m_cboPort; }
    QComboBox* cboDevice() const { return m_cboDevice; }

public slots:
    void select(int index);
    void confirm();

private:
    void showDevice();
    void bindTypedDevice();

    PortSelection m_selection;
    SystemSerialAdapters m_system;
    const SerialAdapters* m_adapters = &m_system;
    QGroupBox* m_frame;
    QLabel* m_lblPort;
    QComboBox* m_cboPort;
    QLabel* m_lblDevice;
    QComboBox* m_cboDevice;
    QLabel* m_lblDeviceNote;
    QPushButton* m_cmdOk;
};

}  // namespace zr60b
