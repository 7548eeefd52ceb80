#include "realtime/RealTimeDisplay.h"

#include <cmath>

#include "data/Units.h"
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
        m_view.setFrameVisible(true);
        shell.RealTimeActive = true;
        // A stray Esc from before must not freeze the gauges of a display opened now; Esc
        // pressed while it polls stops them until it is opened again.
        shell.EscapePressed = false;
        m_view.setPaused(false);
        showUnitScales(m_view, shell);
        m_state.link.CommErrorCount = 0;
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
        const std::optional<float> status = s.get([&] { return readDiagnostics(); }, std::nullopt);
        const int word = static_cast<int>(std::lround(status.value_or(0)));
        const int code = (word & kHighByte) / kByteShift;
        const int flags = word & kLowByte;
        if (!status) {
            // A failed status read always ends the display, with everything shown at zero.
            m_view.setDiagCodeText(QString());
            m_view.setStatusText(QString());
            for (LiveGauge gauge :
                 {LiveGauge::Map, LiveGauge::BatVolts, LiveGauge::Tach, LiveGauge::Speedometer,
                  LiveGauge::Coil1Adv, LiveGauge::Coil2Adv})
                m_view.setNeedle(gauge, 0);
            for (LiveGauge dial : {LiveGauge::Tach, LiveGauge::Speedometer}) {
                m_view.setDisplayMode(dial, DialMode::kValueCaption);
                m_view.setCaption(dial, kZeroCaption);
            }
            m_link.closePort();
            close();
            return;
        }
        m_view.setDiagCode(code);
        m_view.setStatusText(LiveValues::statusText(flags));
        // A code list entry without its comma fails here.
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
            if (shell.EscapePressed && shell.RealTimeActive) m_view.setPaused(true);
            return mayGoOn();
        };
        if (!pause()) return;

        const float pressure = s.get([&] { return readManifoldPressure(); }, 0.0f);
        showPressure(m_view, shell, pressure);
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::BatVolts, readBattery()); });
        if (!pause()) return;

        const float rpm = s.get([&] { return readEngineSpeed(); }, 0.0f);
        showEngineSpeed(m_view, rpm);
        if (!pause()) return;

        const float kph = s.get([&] { return readVehicleSpeed(); }, 0.0f);
        showVehicleSpeed(m_view, metricSpeed(shell) ? kph : kph * kMphPerKph);
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::Coil1Adv, readCoil1Advance()); });
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::Coil2Adv, readCoil2Advance()); });
        s([&] { m_clock.processEvents(); });
    });
}

std::optional<float> RealTimeDisplay::readDiagnostics() {
    bool linkOk = false;
    float value = 0;
    // Whatever the answer to its one prompt, the read ends there; Abort also closes the display.
    const bool finished = runProcedure(
        m_prompts, [&] { close(); },
        [&](Steps& s) {
            const auto reply = m_link.exchange(
                s, {{kCmdReadDiag}, kDiagReply, kReplyDeadlineUs, kTimeoutRetryText});
            if (!reply) return;
            value = LiveValues::diagnosticsWord(static_cast<quint8>(reply->at(1)),
                                                static_cast<quint8>(reply->at(2)));
            linkOk = true;
        },
        Recovery::LeaveAfterPrompt);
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
        value = decode(static_cast<quint8>(reply->at(1)));
    });
    return value;
}

float RealTimeDisplay::readManifoldPressure() {
    return readValue(kCmdReadMap, &LiveValues::mapInHg);
}
float RealTimeDisplay::readBattery() {
    return readValue(kCmdReadBattery, &LiveValues::batteryVolts);
}
float RealTimeDisplay::readEngineSpeed() {
    return readValue(kCmdReadRpm, &LiveValues::engineSpeed);
}
float RealTimeDisplay::readVehicleSpeed() {
    return readValue(kCmdReadSpeed, &LiveValues::vehicleSpeedKph);
}
float RealTimeDisplay::readCoil1Advance() {
    return readValue(kCmdReadCoil1, &LiveValues::sparkAdvance);
}
float RealTimeDisplay::readCoil2Advance() {
    return readValue(kCmdReadCoil2, &LiveValues::sparkAdvance);
}

}  // namespace zr60b
