#include "module/LoggingParameters.h"

#include <optional>

#include "data/DataBuffer.h"
#include "data/LogDecoding.h"
#include "data/LogNumberText.h"
#include "link/ModuleIdentity.h"
#include "module/IntervalCodec.h"
#include "platform/Procedure.h"

namespace zr60b {

namespace {
const QString kDataLogIntervalKey = QStringLiteral("DataLogInterval");
}  // namespace

LoggingParameters::LoggingParameters(ProgramState& state, Prompts& prompts, SettingsStore& settings,
                                     ModuleLink& link)
    : m_state(state), m_prompts(prompts), m_settings(settings), m_link(link) {}

void LoggingParameters::setText(const QString& text) {
    m_text = text;
    m_pending = true;
}

void LoggingParameters::open() {
    if (!mayDiscardHeldLog(m_state.shell, m_prompts, kEditorTitle)) return;
    // The editor starts from an empty image: byte 37 is 0 until OK or Upload sets it.
    clearFramBuffer(m_state.data);
    clearDataBuffer(m_state);
    emit opened();
    m_text = IntervalCodec::displayText(m_state.shell.LogInterval);
    m_pending = false;
    m_visible = true;
}

void LoggingParameters::validateInterval() {
    // Cleared first: the message box below takes the focus, which must not validate again.
    m_pending = false;
    double x = leadingNumber(m_text);
    if (!(x >= IntervalCodec::kMinSeconds)) {  // also catches a number too large to read
        message(kTooSmallMessage, kValidationTitle);
        x = IntervalCodec::kMinSeconds;
    }
    if (x > IntervalCodec::kMaxSeconds) {
        message(kTooLargeMessage, kValidationTitle);
        x = IntervalCodec::kMaxSeconds;
    }
    const auto code = static_cast<int>(IntervalCodec::codeFor(x));
    m_state.shell.LogInterval = IntervalCodec::intervalFor(code);
    m_text = IntervalCodec::displayText(m_state.shell.LogInterval);
}

void LoggingParameters::settle() {
    if (m_pending || !IntervalCodec::inEditorRange(m_state.shell.LogInterval)) validateInterval();
}

void LoggingParameters::keepInterval() {
    m_settings.write(QString::fromLatin1(SettingsStore::kProperties), kDataLogIntervalKey,
                     formatSingle(m_state.shell.LogInterval));
    m_state.data.ModuleImage[kIntervalOffset] = IntervalCodec::imageByte(m_state.shell.LogInterval);
}

void LoggingParameters::message(const QString& text, const QString& title) {
    m_prompts.messageBox(text, Style::kOk + Style::kExclamation, title);
}

void LoggingParameters::keep() {
    settle();
    // A failure here must not leave the window's event handler: the shared prompt reports it.
    runProcedure(m_prompts, {}, [&](Steps& s) {
        s([&] { keepInterval(); });
        m_visible = false;
    });
}

void LoggingParameters::upload() {
    settle();
    // One operation owns the link: no other command may come between the write and the check.
    const ModuleLink::Guard guard(m_link);
    if (!guard.owned()) return;
    std::uint8_t& code = m_state.data.ModuleImage[kIntervalOffset];
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // Saved and set before the link is tried; they stay whatever follows.
        s([&] { keepInterval(); });
        ModuleLink& link = m_link;
        const ModuleIdentityTexts texts{kUploadTitle, kNoLinkMessage, kFirmwareFailedMessage,
                                        kInvalidFirmwareMessage};
        if (!identifyModule(s, link, m_prompts, texts, m_state.data.FirmwareID)) return;
        const auto programmingFailed = [&] {
            link.closePort();
            if (!link.stopped()) message(kProgrammingFailedMessage, kUploadTitle);
        };
        if (!s.get([&] { return link.setAddress(kIntervalOffset); }, false))
            return programmingFailed();
        if (!s.get([&] { return link.writeByte(code); }, false)) return programmingFailed();
        if (!s.get([&] { return link.setAddress(kIntervalOffset); }, false))
            return programmingFailed();
        // A failed read is reported inside the read and counts as a byte no interval code is.
        const std::optional<std::uint8_t> readBack =
            s.get([&] { return link.readByte(); }, std::nullopt);
        link.closePort();
        if (link.stopped()) return;
        message(readBack == code ? kCompletedMessage : kVerificationFailedMessage, kUploadTitle);
    });
}

}  // namespace zr60b
