// The logging-interval editor in the main window: the interval text box with its legend and the OK
// and Upload buttons, a thin view over LoggingParameters. The panel shows and hides its frame.
#pragma once

#include <QWidget>

#include "module/LoggingParameters.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zr60b {

class LoggingParametersPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLegend = QStringLiteral("Data Logging Interval (0.1-1.0 sec)");

    // `frame` is the frame the panel sits in.
    LoggingParametersPanel(ProgramState& state, Prompts& prompts, SettingsStore& settings,
                           ModuleLink& link, QWidget* frame);

    LoggingParameters& logic() { return m_logic; }
    QLineEdit* txtDataLogInterval() const { return m_text; }
    // While another operation owns the link, Upload waits (as the module commands do).
    void setLinkBusy(bool busy);

public slots:
    void open();
    void keep();
    void upload();

private:
    void validateInterval();
    void refresh();

    LoggingParameters m_logic;
    QWidget* m_frame;
    QLabel* m_legend = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_upload = nullptr;
};

}  // namespace zr60b
