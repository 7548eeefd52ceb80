/*
 * Fills the download data from the simulated module's memory and runs the same decoding steps a
 * download does, in order: log ring, interval, time axis from that interval, statistics.
 * countColour samples a quarter of the pixels.
 */
#include "support/SimulatorRide.h"

#include <algorithm>
#include <cstdlib>

#include "data/LogDecoding.h"
#include "sim/ModuleModel.h"

namespace zr60b::test {

void loadSimulatorRide(ShellState& shell, LogData& data) {
    sim::ModuleModel module;
    std::copy(module.memory().begin(), module.memory().end(), data.ModuleImage.begin());
    decodeLogRing(data);
    shell.LogInterval = intervalFromImage(data);
    buildTimeAxis(data, shell.LogInterval);
    decodeStatistics(data);
    data.FirmwareID = QStringLiteral("ZR60B V2.14");
    data.DownloadDate = QStringLiteral("12/12/2026 14:30:05");
    shell.DataBufferEmpty = false;
}

int countColour(const QImage& image, const QColor& colour) {
    constexpr int kTolerance = 40;
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // Matches on the summed channel differences: against (200,0,0), a pixel (220,10,5)
            // differs by 35 and counts, (230,10,5) by 45 does not.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                kTolerance)
                ++n;
        }
    return n;
}

}  // namespace zr60b::test
