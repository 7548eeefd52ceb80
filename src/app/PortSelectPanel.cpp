/*
 * Builds the Data Port Setup controls and hands each user action to a PortSelection, which holds
 * the selected entry and its device binding; the panel only mirrors that state. fill loads the
 * port list and binds the first USB adapter found through m_adapters. refreshSystemPorts lists the
 * adapters currently present. Each change ends in showDevice, so the edit text and the note always
 * match the selection. On Windows the device row is hidden, leaving the port list and OK.
 */
#include "app/PortSelectPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zr60b {

PortSelectPanel::PortSelectPanel(Services& services, QGroupBox* frame)
    : QWidget(frame),
      m_selection(services.state.shell, services.settings, services.port, services.prompts),
      m_frame(frame) {
    setObjectName(QStringLiteral("portSelectPanel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    m_lblPort = new QLabel(QStringLiteral("Port"), this);
    m_lblPort->setObjectName(QStringLiteral("lblPort"));
    m_cboPort = new QComboBox(this);
    m_cboPort->setObjectName(QStringLiteral("cboPort"));
    // A scrolling list of a screenful, not all 255 entries from the top of the screen to the foot.
    m_cboPort->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    m_lblPort->setBuddy(m_cboPort);

    m_lblDevice = new QLabel(QStringLiteral("Device"), this);
    m_lblDevice->setObjectName(QStringLiteral("lblDevice"));
    m_cboDevice = new QComboBox(this);
    m_cboDevice->setObjectName(QStringLiteral("cboDevice"));
    m_cboDevice->setEditable(true);  // any device path, the simulator's pseudo-terminal too
    // Typed text is never added as an item, so the items stay the adapters that refreshSystemPorts
    // listed, and findText in bindTypedDevice can match only their summaries.
    m_cboDevice->setInsertPolicy(QComboBox::NoInsert);
    m_cboDevice->setMinimumContentsLength(26);
    m_cboDevice->setToolTip(
        QStringLiteral("The serial device on this computer that the cable to the ZR60B is plugged "
                       "into, for example /dev/ttyUSB0 for a USB serial adapter. Pick one from "
                       "the list or type its path."));
    m_lblDevice->setBuddy(m_cboDevice);
    m_lblDeviceNote = new QLabel(this);
    m_lblDeviceNote->setObjectName(QStringLiteral("lblDeviceNote"));

    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdPortSelectOK"));

    grid->addWidget(m_lblPort, 0, 0);
    grid->addWidget(m_cboPort, 0, 1);
    grid->addWidget(m_lblDevice, 1, 0);
    grid->addWidget(m_cboDevice, 1, 1);
    grid->addWidget(m_lblDeviceNote, 2, 1);
    grid->addWidget(m_cmdOk, 3, 1, Qt::AlignRight);
#ifdef Q_OS_WIN
    // Entry ComN is the system port COMN: there is nothing to bind.
    m_lblDevice->hide();
    m_cboDevice->hide();
    m_lblDeviceNote->hide();
#endif

    // activated fires only on a user's choice, not on the setCurrentIndex in fill, so loading the
    // list does not call select.
    connect(m_cboPort, &QComboBox::activated, this, &PortSelectPanel::select);
    connect(m_cboDevice, &QComboBox::activated, this, [this] { bindTypedDevice(); });
    // When one edit reaches both handlers, the second call finds the device already equal to the
    // typed value and returns early.
    connect(m_cboDevice->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { bindTypedDevice(); });
    connect(m_cmdOk, &QPushButton::clicked, this, &PortSelectPanel::confirm);
}

void PortSelectPanel::fill() {
    m_cboPort->clear();
    m_cboPort->addItems(PortSelection::entries());
    m_cboPort->setCurrentIndex(m_selection.selectedIndex());
    // The adapter source is read at this point, so setAdapters must be called before fill for the
    // binding to use it.
    m_selection.bindFirstUsbAdapter(*m_adapters);
    showDevice();
}

void PortSelectPanel::refreshSystemPorts() {
    // The device is saved before clear because the first adapter added becomes current and its
    // summary fills the edit box; writing the saved device back last makes the box show the
    // binding instead.
    const QString current = m_selection.device();
    m_cboDevice->clear();
    for (const SerialAdapter& adapter : m_adapters->list())
        m_cboDevice->addItem(adapter.summary(), adapter.bindingName());
    showDevice();
    m_cboDevice->setEditText(current);
}

void PortSelectPanel::select(int index) {
    m_selection.select(index);
    showDevice();
}

void PortSelectPanel::confirm() {
    // A path that was typed without pressing Enter is bound here, before the frame hides.
    bindTypedDevice();
    m_frame->hide();
}

void PortSelectPanel::showDevice() {
    m_cboDevice->setEditText(m_selection.device());
    m_lblDeviceNote->setText(m_selection.deviceBound()
                                 ? QStringLiteral("Your choice, kept for next time.")
                                 : QStringLiteral("The usual device for this port."));
}

void PortSelectPanel::bindTypedDevice() {
    // A chosen adapter binds by its stable name; anything else is a typed device path.
    const int chosen = m_cboDevice->findText(m_cboDevice->currentText(), Qt::MatchExactly);
    // Choosing an adapter's summary line stores its binding name; typing " /dev/ttyUSB0 " with no
    // matching item stores "/dev/ttyUSB0".
    const QString typed = chosen >= 0 ? m_cboDevice->itemData(chosen).toString()
                                      : m_cboDevice->currentText().trimmed();
    // An unchanged box never calls bindDevice, so pressing OK after no edit leaves the binding and
    // the note as they were.
    if (typed == m_selection.device()) return;
    m_selection.bindDevice(typed);
    showDevice();
}

}  // namespace zr60b
