// The real-time display: opening it (link check, scales in the chosen units), the poll cycle that
// each tick of the poll timer runs (seven live reads, each written to its gauge or label), the
// seven read procedures, and closing it. One cycle owns the link at a time; a tick that falls
// due while the link is busy, or while the previous cycle still runs, is dropped.
#pragma once

#include <QString>
#include <optional>

#include "link/ModuleLink.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "realtime/RealTimeView.h"
#include "state/ProgramState.h"

namespace zr60b {

class RealTimeDisplay {
public:
    static constexpr int kTickMs = 500;
    inline static const QString kTitle = QStringLiteral("View Real Time Data");
    inline static const QString kNoLinkMessage =
        QStringLiteral("Cannot establish RS-232 link. Check cable and module power.");

    RealTimeDisplay(ProgramState& state, ModuleLink& link, Clock& clock, Prompts& prompts,
                    RealTimeView& view);

    void open();
    void pollOnce();
    void close();
    // After Esc stopped the gauges: the next ticks read them again.
    void resume();

    // The status flags and diagnostic code; nothing when the read failed.
    std::optional<float> readDiagnostics();
    float readManifoldPressure();
    float readBattery();
    float readEngineSpeed();
    float readVehicleSpeed();
    float readCoil1Advance();
    float readCoil2Advance();

    // Whether a poll cycle is running now.
    bool polling() const { return m_polling; }

private:
    // One value read: the command byte, its two-byte reply, the value from the second byte.
    float readValue(quint8 command, float (*decode)(quint8));
    void pollCycle();
    bool mayGoOn() const;

    ProgramState& m_state;
    ModuleLink& m_link;
    Clock& m_clock;
    Prompts& m_prompts;
    RealTimeView& m_view;
    bool m_polling = false;
};

}  // namespace zr60b
