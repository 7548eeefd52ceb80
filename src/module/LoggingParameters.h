// The logging-interval editor behind the main window's Data Logging Parameters frame: the
// interval text box with its correction to 0.1-1.0 s, OK that keeps the interval on the PC, and
// Upload that also writes the interval byte into the module and reads it back.
#pragma once

#include <QObject>
#include <QString>

#include "link/ModuleLink.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "state/ProgramState.h"

namespace zr60b {

class LoggingParameters : public QObject {
    Q_OBJECT
public:
    static inline const QString kEditorTitle = QStringLiteral("Data Logging Parameters");
    static inline const QString kDesignText = QStringLiteral(".50");
    static inline const QString kValidationTitle = QStringLiteral("Data Logging Interval");
    static inline const QString kTooSmallMessage =
        QStringLiteral("Value must be greater than or equal to .1");
    static inline const QString kTooLargeMessage =
        QStringLiteral("Value must be less than or equal to 1");
    static inline const QString kUploadTitle = QStringLiteral("Upload Parameters");
    static inline const QString kNoLinkMessage =
        QStringLiteral("Cannot establish RS-232 link. Check cable and module power.");
    static inline const QString kFirmwareFailedMessage =
        QStringLiteral("Firmware ID read failed - cannot upload.");
    static inline const QString kInvalidFirmwareMessage =
        QStringLiteral("Invalid firmware ID - cannot upload.");
    static inline const QString kProgrammingFailedMessage =
        QStringLiteral("Upload aborted - FRAM programming failed");
    static inline const QString kVerificationFailedMessage =
        QStringLiteral("Upload aborted - FRAM verification failed");
    static inline const QString kCompletedMessage = QStringLiteral("Upload completed\r\n");

    LoggingParameters(ProgramState& state, Prompts& prompts, SettingsStore& settings,
                      ModuleLink& link);

    // The interval text box and the frame's visibility, for the view to show.
    const QString& text() const { return m_text; }
    bool visible() const { return m_visible; }
    // The user typed into the text box; validation follows when the focus leaves it.
    void setText(const QString& text);
    bool validationPending() const { return m_pending; }

    // Discards the held data, restores the base caption and shows the frame; asks first when
    // the held log is an unsaved download, and on Cancel keeps everything as it was.
    void open();
    // Corrects the typed value to 0.1-1.0 s and makes it the interval in effect at once.
    void validateInterval();
    // Saves the interval and sets the image's interval byte, then hides the frame.
    void keep();
    // As OK, then writes the interval byte into the module and reads it back; the frame stays.
    void upload();

signals:
    // The editor opened over an emptied buffer: the window shows its caption without a log.
    void opened();

private:
    // Runs the validation a click needs first: when the text was typed but not yet corrected,
    // or when the interval in effect has no code the editor could produce.
    void settle();
    void keepInterval();
    void message(const QString& text, const QString& title);

    ProgramState& m_state;
    Prompts& m_prompts;
    SettingsStore& m_settings;
    ModuleLink& m_link;
    QString m_text = kDesignText;
    bool m_visible = false;
    bool m_pending = false;
};

}  // namespace zr60b
