#include "realtime/RealTimeDisplay.h"

#include <cmath>

#include "platform/Procedure.h"
#include "realtime/LiveValues.h"

namespace zr60b {

using namespace protocol;

namespace {

constexpr int kValueReply = 2;  // echo, value
constexpr int kDiagReply = 3;   // echo, status flags, diagnostic code
constexpr int kLowByte = 0xFF;
constexpr int kHighByte = 0xFF00;
constexpr int kByteShift = 256;
constexpr double kRpmPerDialUnit = 1000.0;
const QString kZeroCaption = QStringLiteral("0");

// The yellow zone starts at 55 mph, about 90 km/h.
const SpeedometerScale kMphScale{80, 120, 10, 55};
const SpeedometerScale kKphScale{120, 200, 20, 90};
const LinearScale kInHgScale{-1, 31, -1, 31, 0, 30, 5, QStringLiteral("In-Hg")};
const LinearScale kKpaScale{-1, 105, 0, 105, 0, 100, 10, QStringLiteral("kPa")};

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

// Any unit text but the exact imperial one selects the metric unit, for scale and values alike.
bool RealTimeDisplay::metricSpeed() const {
    return m_state.shell.VSSUnits != QLatin1String("MPH");
}

bool RealTimeDisplay::metricPressure() const {
    return m_state.shell.PressureUnits != QLatin1String("In-Hg");
}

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
        s([&] { m_view.setDisplayMode(LiveGauge::Speedometer, DialMode::kUnitsCaption); });
        s([&] {
            m_view.setCaption(LiveGauge::Speedometer,
                              metricSpeed() ? QStringLiteral("KPH") : QStringLiteral("MPH"));
        });
        s([&] { m_view.setSpeedometerScale(metricSpeed() ? kKphScale : kMphScale); });
        s([&] { m_view.clearMapSecondarySettings(); });
        s([&] { m_view.setMapScale(metricPressure() ? kKpaScale : kInHgScale); });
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
        s([&] { status = readDiagnostics(); });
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
        s([&] { pressure = readManifoldPressure(); });
        s([&] {
            m_view.setNeedle(LiveGauge::Map, metricPressure() ? static_cast<double>(pressure) *
                                                                    LiveValues::kKpaPerInHg
                                                              : pressure);
        });
        if (!pause()) return;

        s([&] { m_view.setNeedle(LiveGauge::BatVolts, readBattery()); });
        if (!pause()) return;

        float rpm = 0;
        s([&] { rpm = readEngineSpeed(); });
        s([&] { m_view.setNeedle(LiveGauge::Tach, rpm / kRpmPerDialUnit); });
        s([&] { m_view.setDisplayMode(LiveGauge::Tach, DialMode::kValueCaption); });
        s([&] { m_view.setCaption(LiveGauge::Tach, LiveValues::wholeNumber(rpm)); });
        if (!pause()) return;

        double speed = 0;
        s([&] {
            const float kph = readVehicleSpeed();
            speed = metricSpeed() ? kph : kph * LiveValues::kMphPerKph;
        });
        s([&] { m_view.setNeedle(LiveGauge::Speedometer, speed); });
        s([&] { m_view.setDisplayMode(LiveGauge::Speedometer, DialMode::kValueCaption); });
        s([&] { m_view.setCaption(LiveGauge::Speedometer, LiveValues::wholeNumber(speed)); });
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
