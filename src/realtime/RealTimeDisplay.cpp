#include "realtime/RealTimeDisplay.h"

#include <cmath>

#include "platform/Procedure.h"
#include "realtime/GaugeUnits.h"
#include "realtime/LiveValues.h"

namespace zr60b {

using namespace protocol;

namespace {

constexpr int kValueReply = 2;  // echo, value
constexpr int kDiagReply = 3;   // echo, status flags, diagnostic code
constexpr int kLowByte = 0xFF;
constexpr int kHighByte = 0xFF00;
constexpr int kByteShift = 256;
const QString kZeroCaption = QStringLiteral("0");

// The status read's handler: whatever the answer to its one prompt, the read ends there.
// Abort also closes the display.
class OnePromptThenLeave : public Prompts {
public:
    explicit OnePromptThenLeave(Prompts& inner) : m_inner(inner) {}
    Answer messageBox(const QString& text, int style, const QString& title) override {
        m_answer = m_inner.messageBox(text, style, title);
        return Answer::Abort;
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override {
        return m_inner.inputBox(prompt, title, defaultText);
    }
    std::optional<QString> openFileName(const FileDialogRequest& request) override {
        return m_inner.openFileName(request);
    }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override {
        return m_inner.saveFileName(request);
    }
    bool printerSetup(const QString& title) override { return m_inner.printerSetup(title); }
    std::optional<Answer> answer() const { return m_answer; }

private:
    Prompts& m_inner;
    std::optional<Answer> m_answer;
};

// Marks a poll cycle as running for as long as it runs, however it ends.
class PollingScope {
public:
    explicit PollingScope(bool& flag) : m_flag(flag) { flag = true; }
    ~PollingScope() { m_flag = false; }
    PollingScope(const PollingScope&) = delete;
    PollingScope& operator=(const PollingScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

RealTimeDisplay::RealTimeDisplay(ProgramState& state, ModuleLink& link, Clock& clock,
                                 Prompts& prompts, RealTimeView& view)
    : m_state(state), m_link(link), m_clock(clock), m_prompts(prompts), m_view(view) {}

bool RealTimeDisplay::mayGoOn() const {
    return !m_state.shell.EscapePressed && m_state.shell.RealTimeActive;
}

void RealTimeDisplay::open() {
    ModuleLink::Guard guard(m_link);
    if (!guard.owned()) return;
    ShellState& shell = m_state.shell;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        // Without a link the display opens all the same: its first status read closes it again.
        s([&] { m_link.establishLink(kTitle, kNoLinkMessage); });
        s([&] { m_view.setFrameVisible(true); });
        s([&] { shell.RealTimeActive = true; });
        // A stray Esc from before must not freeze the gauges of a display opened now; Esc
        // pressed while it polls stops them until it is opened again.
        s([&] { shell.EscapePressed = false; });
        s([&] { m_view.setPaused(false); });
        s([&] { showUnitScales(m_view, shell); });
        s([&] { m_state.link.CommErrorCount = 0; });
    });
}

void RealTimeDisplay::resume() {
    m_state.shell.EscapePressed = false;
    m_view.setPaused(false);
}

void RealTimeDisplay::close() {
    // The needles and labels keep their last values for the next opening.
    m_view.setFrameVisible(false);
    // Clicked from the waits of another operation that owns the link (a download), the port is
    // that operation's to close.
    if (m_polling || !m_link.busy()) m_link.closePort();
    m_state.shell.RealTimeActive = false;
}

void RealTimeDisplay::pollOnce() {
    if (!m_state.shell.RealTimeActive) return;
    // Exchanges never interleave: a tick while the last cycle runs, or while another operation
    // owns the link, is dropped; the next tick polls afresh.
    if (m_polling) return;
    ModuleLink::Guard guard(m_link, /*quiet=*/true);
    if (!guard.owned()) return;
    PollingScope polling(m_polling);
    pollCycle();
}

void RealTimeDisplay::pollCycle() {
    ShellState& shell = m_state.shell;
    runProcedure(m_prompts, {}, [&](Steps& s) {
        std::optional<float> status;
        s([&] { status = ReadDiag(); });
        const int word = static_cast<int>(std::lround(status.value_or(0)));
        const int code = (word & kHighByte) / kByteShift;
        const int flags = word & kLowByte;
        if (!status) {
            // A failed status read always ends the display, with everything shown at zero.
            s([&] { m_view.setDiagCodeText(QString()); });
            s([&] { m_view.setStatusText(QString()); });
            for (LiveGauge gauge :
                 {LiveGauge::Map, LiveGauge::BatVolts, LiveGauge::Tach, LiveGauge::Speedometer,
                  LiveGauge::Coil1Adv, LiveGauge::Coil2Adv})
                s([&] { m_view.setNeedle(gauge, 0); });
            for (LiveGauge dial : {LiveGauge::Tach, LiveGauge::Speedometer}) {
                s([&] { m_view.setDisplayMode(dial, DialMode::kValueCaption); });
                s([&] { m_view.setCaption(dial, kZeroCaption); });
            }
            s([&] { m_link.closePort(); });
            s([&] { close(); });
            return;
        }
        m_view.setDiagCode(code);
        s([&] { m_view.setStatusText(LiveValues::statusText(flags)); });
        s([&] {
            if (code < 1) {
                m_view.setDiagCodeText(QString());
            } else if (const auto text = LiveValues::diagCodeText(shell.DiagCodeList, code)) {
                m_view.setDiagCodeText(*text);
            }  // an unknown code leaves the last description standing
        });
        // Close and Esc take effect at these points, between reads.
        const auto pause = [&] {
            s([&] { m_clock.processEvents(); });
            if (shell.EscapePressed && shell.RealTimeActive) s([&] { m_view.setPaused(true); });
            return mayGoOn();
        };
        if (!pause()) return;

        float pressure = 0;
        s([&] { pressure = ReadMAP(); });
        s([&] { showPressure(m_view, shell, pressure); });
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::BatVolts, ReadBAT()); });
        if (!pause()) return;

        float rpm = 0;
        s([&] { rpm = ReadRPM(); });
        s([&] { showEngineSpeed(m_view, rpm); });
        if (!pause()) return;

        double speed = 0;
        s([&] {
            const float kph = ReadVSS();
            speed = metricSpeed(shell) ? kph : kph * LiveValues::kMphPerKph;
        });
        s([&] { showVehicleSpeed(m_view, speed); });
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::Coil1Adv, ReadCOIL1()); });
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::Coil2Adv, ReadCOIL2()); });
        s([&] { m_clock.processEvents(); });
    });
}

std::optional<float> RealTimeDisplay::ReadDiag() {
    bool linkOk = false;
    float value = 0;
    OnePromptThenLeave prompts(m_prompts);
    const bool finished = runProcedure(
        prompts,
        [&] {
            if (prompts.answer() == Answer::Abort) close();
        },
        [&](Steps& s) {
            const auto reply = m_link.exchange(
                s, {{kCmdReadDiag}, kDiagReply, kReplyDeadlineUs, kTimeoutRetryText});
            if (!reply) return;
            s([&] {
                value = LiveValues::diagnosticsWord(static_cast<quint8>(reply->at(1)),
                                                    static_cast<quint8>(reply->at(2)));
            });
            linkOk = true;
        });
    if (!finished || !linkOk) {
        m_link.closePort();
        return std::nullopt;
    }
    return value;
}

float RealTimeDisplay::readValue(quint8 command, float (*decode)(quint8)) {
    float value = 0;
    // Abort: the port closes and so does the display; the read gives 0.
    const auto abandon = [&] {
        value = 0;
        m_link.closePort();
        close();
    };
    runProcedure(m_prompts, abandon, [&](Steps& s) {
        // After a timeout answered with Ignore, the gauge receives 0.
        const auto reply = m_link.exchange(s, {{command}, kValueReply});
        if (!reply) return;
        s([&] { value = decode(static_cast<quint8>(reply->at(1))); });
    });
    return value;
}

float RealTimeDisplay::ReadMAP() {
    return readValue(kCmdReadMap, &LiveValues::mapInHg);
}
float RealTimeDisplay::ReadBAT() {
    return readValue(kCmdReadBattery, &LiveValues::batteryVolts);
}
float RealTimeDisplay::ReadRPM() {
    return readValue(kCmdReadRpm, &LiveValues::engineSpeed);
}
float RealTimeDisplay::ReadVSS() {
    return readValue(kCmdReadSpeed, &LiveValues::vehicleSpeedKph);
}
float RealTimeDisplay::ReadCOIL1() {
    return readValue(kCmdReadCoil1, &LiveValues::sparkAdvance);
}
float RealTimeDisplay::ReadCOIL2() {
    return readValue(kCmdReadCoil2, &LiveValues::sparkAdvance);
}

}  // namespace zr60b
