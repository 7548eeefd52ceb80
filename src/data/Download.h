// The download of the module's log: reset the held data, check the link, read and show the
// firmware identification, read the whole memory, decode it, stamp the date, and chart it.
// Every ending leaves either the whole new data or no data at all.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "data/LogEvents.h"
#include "link/ModuleLink.h"
#include "platform/Prompts.h"
#include "state/ProgramState.h"

namespace zr60b {

class Download {
public:
    static inline const QString kTitle = QStringLiteral("Download Data");
    static inline const QString kNoLinkMessage =
        QStringLiteral("Cannot establish RS-232 link. Check cable and ZR60B power.");
    static inline const QString kFirmwareFailedMessage =
        QStringLiteral("Firmware ID read failed - cannot download.");
    static inline const QString kInvalidFirmwareMessage =
        QStringLiteral("Invalid firmware ID - cannot download.");
    static inline const QString kFramFailedMessage = QStringLiteral("FRAM download failed.");
    static inline const QString kBadPointerMessage =
        QStringLiteral("Invalid log pointer in ZR60B memory - cannot download.");

    Download(ProgramState& state, Prompts& prompts, ModuleLink& link, LogEvents& events);

    // Where "now" comes from; the local date and time by default.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    // True when data was downloaded and decoded.
    bool run();

    // The date and time of a download as the program shows and prints it, the same in every
    // locale: "2026-12-12 15:04:05".
    static QString dateStamp(const QDateTime& when);

private:
    ProgramState& m_state;
    Prompts& m_prompts;
    ModuleLink& m_link;
    LogEvents& m_events;
    std::function<QDateTime()> m_now;
};

}  // namespace zr60b
