// The link under test, wired to the simulated module in virtual time, with scripted prompts
// and a progress view that records what the memory read showed.
#pragma once

#include <functional>

#include "link/ModuleLink.h"
#include "sim/ModuleModel.h"
#include "support/MemorySettingsStore.h"
#include "support/ScriptedPrompts.h"
#include "support/SimSerialPort.h"
#include "support/VirtualClock.h"

namespace zr60b::test {

class RecordingProgress {
public:
    void showProgress(const QString& caption) {
        visible = true;
        captions << caption;
    }
    void setProgress(int percent) {
        values.push_back(percent);
        if (onProgress) onProgress(percent);
    }
    void hideProgress() { visible = false; }

    bool visible = false;
    QStringList captions;
    std::vector<int> values;
    std::function<void(int)> onProgress;
};

// Scripted prompts that also let a test look at the world the moment a box appears.
class WatchedPrompts : public ScriptedPrompts {
public:
    Answer messageBox(const QString& text, int style, const QString& title) override {
        if (onShow) onShow();
        return ScriptedPrompts::messageBox(text, style, title);
    }
    std::function<void()> onShow;
};

struct LinkRig {
    LinkRig() { followProgress(link, progress); }
    VirtualClock clock;
    sim::ModuleModel module;
    SimSerialPort port{clock, module};
    WatchedPrompts prompts;
    MemorySettingsStore settings;
    ProgramState state;
    RecordingProgress progress;
    ModuleLink link{state, port, clock, prompts, settings};
};

inline const QString kTimeout = QStringLiteral("RS-232 timeout. Check cable and click Abort.");

}  // namespace zr60b::test
